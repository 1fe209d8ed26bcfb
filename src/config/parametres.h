#pragma once
// Les réglages de la journée, partagés par toutes les fenêtres : un seul objet,
// rempli par LitIni, lu par les autres. Textes en octets Windows-1252.
#include <string>

namespace krt {

struct TParametres {
    std::string TypeJournee;  // "J" championnat, "C" coupe
    std::string NumJournee;   // tel que saisi, jamais converti
    std::string RepEquipes;
    std::string RepSauvegarde;
    std::string DerniereJournee;
    std::string Championnat;
    std::string RepIni;  // dossier de krt.ini, se termine par "/" après lecture
    bool NomsFormates = false;
};

// Nom du fichier d'ordres d'une équipe pour la journée en cours, sans dossier.
std::string DonneNom(const TParametres& p, const std::string& numeroEquipe);

// Chemin de krt.ini : RepIni + "krt.ini".
std::string CheminIni(const TParametres& p);

// RepEquipes, relatif au dossier de krt.ini quand il n'est pas absolu, avec son "/" final.
std::string DossierEquipes(const TParametres& p);

// Le dossier de la journée, où vivent ses fichiers d'ordres : RepSauvegarde, relatif au
// dossier de krt.ini quand il n'est pas absolu, avec son "/" final ; vide, le dossier de
// krt.ini. Jamais le dossier courant du programme.
std::string DossierJournee(const TParametres& p);

}  // namespace krt
