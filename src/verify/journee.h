#pragma once
// Le tableau de la journée : chaque équipe de la liste d'adresses de krt.ini, ses ordres
// trouvés dans le dossier courant, son fichier équipe trouvé par son numéro, et la même
// vérification que la commande "Vérification". N'écrit rien.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/adresses.h"
#include "config/parametres.h"
#include "regles/fatigue.h"
#include "texte/fichiers.h"

namespace krt {

enum class TEtatJournee { Correcte, Erreurs, SansOrdres, EquipeIntrouvable, Illisible };

// "Correcte", "Erreurs", "Sans ordres", "Fichier équipe introuvable", "Illisible".
std::string TexteEtat(TEtatJournee etat);

// Les fichiers dont dépend une ligne, avec leur état au moment de la lecture : une ligne
// dont l'empreinte n'a pas changé n'a pas à être revérifiée.
using TEmpreinte = std::vector<std::pair<std::string, TEtatFichier>>;

struct TLigneJournee {
    TAdresse Equipe;
    std::string FichierOrdres;                // chemin retenu, vide sans ordres
    bool DeuxFichiersOrdres = false;          // "7D1J12.ord" et "07D1J12.ord" existent tous deux
    std::string AutreFichierOrdres;           // le moins récent des deux
    std::vector<std::string> FichiersEquipe;  // fichiers .bsn de ce numéro (un seul attendu)
    TEtatJournee Etat = TEtatJournee::SansOrdres;
    std::vector<std::string> Messages;  // pour Correcte / Erreurs : les boîtes de "Vérification"
    TEmpreinte Empreinte;
};

struct TFichierEquipeLu {
    std::string Chemin;
    std::string Octets;
    TEtatFichier Etat;
};

// Ce que le tableau lit une fois : krt.ini, le dossier des équipes.
struct TJournee {
    TParametres Parametres;
    std::string DossierOrdres;   // "" (dossier courant) ou terminé par "/"
    std::string DossierEquipes;  // terminé par "/"
    TListeAdresses Equipes;      // sans la ligne de l'arbitre
    std::optional<TTabDyn>
        Fatigue;  // absente ou fausse : chaque vérification relit krt.ini et échoue comme la commande
    std::map<std::string, std::vector<TFichierEquipeLu>> Index;  // numéro (sans zéros de tête) -> fichiers
    std::string ErreurDossierEquipes;                            // dossier des équipes illisible
};

// Les deux noms du fichier d'ordres : celui de DonneNom, et celui du découpage du courrier
// (numéro sur deux chiffres). Identiques pour un numéro de deux chiffres ou plus.
std::pair<std::string, std::string> NomsOrdres(const TParametres& p, const std::string& numero);

// Lit krt.ini (liste d'adresses, table de fatigue) et indexe le dossier des équipes.
// krt.ini ou sa liste d'adresses illisible : EKrt.
// Les fichiers équipe sont lus sur `fils` fils d'exécution.
TJournee PrepareJournee(const TParametres& p, const std::string& dossierOrdres, unsigned fils = 1);

// Relit le dossier des équipes seul.
void IndexeEquipes(TJournee& journee, unsigned fils = 1);

// Les fichiers d'une équipe, sans vérification (Etat et Messages non remplis).
TLigneJournee LocaliseEquipe(const TJournee& journee, const TAdresse& equipe);

// Vérifie une ligne localisée : état et messages. Ne lève rien.
void VerifierEquipeDeLaJournee(const TJournee& journee, TLigneJournee& ligne);

// Toutes les lignes, dans l'ordre de la liste, réparties sur `fils` fils d'exécution.
std::vector<TLigneJournee> VerifierLaJournee(const TJournee& journee, unsigned fils = 1);

// PrepareJournee puis VerifierLaJournee.
std::vector<TLigneJournee> TableauJournee(const TParametres& p, const std::string& dossierOrdres,
                                          unsigned fils = 1);

struct TDecompte {
    int Equipes = 0, Correctes = 0, Erreurs = 0, SansOrdres = 0, Introuvables = 0, Illisibles = 0;
};
TDecompte Decompte(const std::vector<TLigneJournee>& lignes);
// "12 équipes : 9 correctes, 2 avec erreurs, 1 sans ordres" (les états absents ne sont pas cités,
// sauf les correctes).
std::string TexteDecompte(const TDecompte& d);

}  // namespace krt
