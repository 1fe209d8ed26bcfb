#pragma once
// krt.ini : lecture des réglages, réécritures (journée, valeurs mail) et lecteurs
// de sections. Toute réécriture passe par un brouillon "krt.tmp" dans le dossier
// de krt.ini puis un renommage atomique : krt.ini reste entier à tout instant.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/parametres.h"

namespace krt {

// Demande à l'arbitre le chemin complet de krt.ini quand il n'est pas trouvé ;
// renvoie le texte donné (le texte proposé si la boîte est annulée).
using TDemandeChemin = std::function<std::string()>;

// Lit les réglages de RepIni + "krt.ini". Fichier absent : `demander` (s'il est donné)
// fournit un autre chemin ; si celui-ci échoue aussi, l'erreur d'E/S est levée et
// les réglages gardent leurs valeurs.
void LitIni(TParametres& p, const TDemandeChemin& demander = {});

// Réécriture des valeurs de la journée. `typeJournee` vaut "J" ou "C".
void Modini(const TParametres& p, const std::string& championnat, const std::string& emplacement,
            const std::string& typeJournee, const std::string& numJournee,
            const std::string& repEquipes, const std::string& repSauvegarde,
            const std::string& derniereJournee);

// Réécriture d'une valeur mail ("[EUDORA]", "[SUJET]", "[MAIL DE]", "[REPONSE]").
void ChangeConf(const TParametres& p, const std::string& entete, const std::string& valeur);

// Ligne qui suit la première ligne égale à l'en-tête ; rien si l'en-tête manque
// ou est la dernière ligne.
std::optional<std::string> ValeurSection(const TParametres& p, const std::string& entete);

struct TAdresseArbitre {
    std::string Adresse;      // entre la 2e et la 3e ','
    std::string ModeEnvoi;    // la ligne après "[ORDRES]" (vide si absente)
    bool ModeTrouve = false;
};
// Ligne de l'arbitre (00,"Arbitre") et mode d'envoi ; rien si la ligne manque.
std::optional<TAdresseArbitre> AdresseArbitre(const TParametres& p);

// Ligne de la table de fatigue (la ligne après "[FATIGUE]") ; rien si absente.
std::optional<std::string> LigneFatigue(const TParametres& p);

}  // namespace krt
