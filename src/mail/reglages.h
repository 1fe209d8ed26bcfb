#pragma once
// Les réglages du courrier dans krt.ini : chemin du client, sujet, expéditeur,
// adresse de réponse.
#include <string>

#include "config/parametres.h"

namespace krt {

struct TReglagesMail {
    std::string Eudora;  // "Chemin Eudora" quand krt.ini n'en a pas
    std::string Sujet;
    std::string De;
    std::string Reponse;
    std::string Envoi{};  // [ENVOI] : programme compatible sendmail, vide sans envoi direct
};

// Chaque valeur lue depuis le début de krt.ini ; une section absente donne un texte vide.
TReglagesMail LitReglagesMail(const TParametres& p);

// Les trois réécritures de la fermeture, dans l'ordre : sujet, réponse, expéditeur.
void EcritReglagesMail(const TParametres& p, const std::string& sujet, const std::string& reponse,
                       const std::string& de);

// Réécrit le chemin du client de courrier.
void ChangeEudo(const TParametres& p, const std::string& chemin);

// Réécrit le programme d'envoi direct ([ENVOI], inséré avant [FIN] s'il manque).
void ChangeEnvoi(const TParametres& p, const std::string& programme);

}  // namespace krt
