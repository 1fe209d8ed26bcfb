#pragma once
// krt.ini : lecture des réglages, réécritures (journée, valeurs mail) et lecteurs
// de sections. Toute réécriture relit krt.ini sous un verrou, passe par un brouillon au
// nom unique dans son dossier puis un renommage atomique : krt.ini reste entier à tout
// instant, garde son codage (Windows-1252, UTF-8 avec ou sans marque, UTF-16), et deux
// bureaux qui le réécrivent ensemble ne perdent rien.
//
// Chaque opération existe en deux couches : une fonction pure sur les lignes
// (ce que testent les tests et ce que nourrit le fuzzing), et une enveloppe mince
// qui lit ou écrit RepIni + "krt.ini".
#include <functional>
#include <optional>
#include <string>

#include "config/parametres.h"
#include "texte/lignes.h"

namespace krt {

// ---- Fonctions pures sur les lignes du fichier ----

// Réglages lus dans les lignes : [CHAMP], [REP] puis [JOURNEE], chaque recherche
// partant de là où la précédente s'est arrêtée et abandonnant à "[FIN]" ou à la fin
// du fichier ; ce qui n'est pas atteint garde sa valeur.
void LireReglages(TParametres& p, const TLignes& lignes);

// Les lignes ont-elles l'allure d'un krt.ini : une ligne "[CHAMP]" ou "[JOURNEE]" ?
// Sans elles, LireReglages ne lirait rien et les réglages d'avant resteraient.
bool RessembleAKrtIni(const TLignes& lignes);

// Les valeurs que la fenêtre de la journée écrit.
struct TValeursJournee {
    std::string Championnat;
    std::string Emplacement;  // écrit tel que saisi, sans "/" ajouté
    std::string TypeJournee;  // "J" championnat, "C" coupe
    std::string NumJournee;
    std::string RepEquipes;
    std::string RepSauvegarde;
    std::string DerniereJournee;
};

// "J,12,equipes/,sauve/,11," : chaque champ suivi d'une virgule.
std::string LigneJournee(const TValeursJournee& v);

// Nouveau contenu avec les lignes qui suivent [CHAMP], [REP] et [JOURNEE] remplacées ;
// tout le reste est gardé. En-tête absent : EFormat, rien n'est produit.
TLignes ReecrireJournee(const TLignes& lignes, const TValeursJournee& v);

// Nouveau contenu avec la ligne après `entete` remplacée par `valeur` ; si "[FIN]"
// vient avant l'en-tête, la section (en-tête, valeur, ligne vide) est insérée juste
// avant "[FIN]". Ni l'un ni l'autre : EFormat, rien n'est produit.
TLignes ReecrireValeur(const TLignes& lignes, const std::string& entete, const std::string& valeur);

// Ligne qui suit la première ligne égale à l'en-tête ; rien si l'en-tête manque
// ou est la dernière ligne.
std::optional<std::string> ValeurSectionDe(const TLignes& lignes, const std::string& entete);

struct TAdresseArbitre {
    std::string Adresse;    // entre la 2e et la 3e ',' (vide sans 3e ',')
    std::string ModeEnvoi;  // la ligne après "[ORDRES]" (vide si absente)
    bool ModeTrouve = false;
};

// Première ligne qui contient 00,"Arbitre" et, plus loin, le mode d'envoi ;
// rien si la ligne manque ou est la dernière du fichier.
std::optional<TAdresseArbitre> AdresseArbitreDe(const TLignes& lignes);

// Ligne qui suit la première ligne contenant "[FATIGUE]" ; rien si absente.
std::optional<std::string> LigneFatigueDe(const TLignes& lignes);

// ---- Enveloppes sur RepIni + "krt.ini" ----

// Demande à l'arbitre le chemin complet de krt.ini quand il n'est pas trouvé ;
// renvoie le texte donné (le texte proposé si la boîte est annulée).
using TDemandeChemin = std::function<std::string()>;

// Lit les réglages de RepIni + "krt.ini". Fichier illisible : `demander` (s'il est
// donné) fournit un autre chemin ; si celui-ci échoue aussi, l'erreur d'E/S est levée
// et les réglages gardent leurs valeurs. Un fichier lu mais mal codé (caractère hors
// Windows-1252) lève son EFormat sans rien demander.
void LitIni(TParametres& p, const TDemandeChemin& demander = {});

// Réécriture des valeurs de la journée dans RepIni + "krt.ini". Une valeur qui contient
// un saut de ligne ou un autre caractère de contrôle : EFormat, rien n'est écrit.
void Modini(const TParametres& p, const TValeursJournee& v);

// Réécriture d'une valeur mail ("[EUDORA]", "[SUJET]", "[MAIL DE]", "[REPONSE]").
void ChangeConf(const TParametres& p, const std::string& entete, const std::string& valeur);

std::optional<std::string> ValeurSection(const TParametres& p, const std::string& entete);
std::optional<TAdresseArbitre> AdresseArbitre(const TParametres& p);
std::optional<std::string> LigneFatigue(const TParametres& p);

// Réécriture atomique de RepIni + "krt.ini" par une modification de ses lignes, la même
// que celle de Modini et ChangeConf (liste d'adresses).
using TModificationIni = std::function<TLignes(const TLignes&)>;
void ReecrireIni(const TParametres& p, const TModificationIni& modifier);

}  // namespace krt
