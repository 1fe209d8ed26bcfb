#pragma once
// Le fichier d'ordres (*.ord) : ses clés, son écriture (35 lignes, CR LF) et sa
// relecture pour la fenêtre de saisie. Le chargement dans un TEqMatch est dans eqmatch.h.
//
// Écrire des ordres :
//     TOrdres o;  o.NomEquipe = ...;  o.Joueurs[0] = {"Durand", "GB", "7"};  ...
//     const std::string avert = EcrireOrdres(DonneNom(params, o.NumeroEquipe), o, params);
//     if (!avert.empty()) montrer(avert);   // le fichier est écrit quand même
// Tous les textes sont des octets Windows-1252, écrits tels quels.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "config/parametres.h"
#include "regles/composition.h"
#include "texte/lignes.h"

namespace krt {

// Clés cherchées par les lecteurs (sous-chaîne, casse comprise).
namespace cles_ordres {
inline constexpr std::string_view NomEquipe = "Nom_Equipe=";
inline constexpr std::string_view Terrain = "Terrain=";
inline constexpr std::string_view Tactique = "Tactique=";
inline constexpr std::string_view AvDomicile = "Av_domicile=";
inline constexpr std::string_view JeuDur = "Jeu_dur=";
inline constexpr std::string_view Motivation = "Motivation=";
inline constexpr std::string_view Penalty = "Penalty";
inline constexpr std::string_view EnteteJoueur = "[Joueur_";
inline constexpr std::string_view Joueur = "joueur=";
}  // namespace cles_ordres

// Choix du terrain et de la tactique : l'index de l'élément coché dans la fenêtre.
enum TChoixTerrain : int { kDomicile = 0, kExterieur = 1 };
enum TChoixStyle : int { kHorsJeu = 0, kSansHorsJeu = 1 };

// Une ligne de la sélection : les trois cellules "Nom", "Pos.", "Niv.".
struct TJoueurOrdre {
    std::string Nom;
    std::string Pos;
    std::string Niv;
    bool operator==(const TJoueurOrdre&) const = default;
};

// Les ordres d'un camp tels que saisis : des textes, écrits comme ils sont entrés.
struct TOrdres {
    std::string NomEquipe;
    std::string NumeroEquipe;
    int Terrain = kDomicile;                             // TChoixTerrain ; toute autre valeur : aucun choix
    int Style = kSansHorsJeu;                            // TChoixStyle ; toute autre valeur : aucun choix
    std::array<std::string, 3> Domicile{"0", "0", "0"};  // DF, MT, AV
    std::array<std::string, 5> JeuDur{"0", "0", "0", "0", "0"};  // GB, LB, DF, MT, AV
    std::array<std::string, 3> Motivation{"0", "0", "0"};        // DF, MT, AV
    std::string Penalty;
    std::array<TJoueurOrdre, kJoueursAlignes> Joueurs{};  // joueurs 1 à 11
};

struct TFichierOrdres {
    TLignes Lignes;             // les 35 lignes, sans fin de ligne
    std::string Avertissement;  // "Erreurs dans le fichier ordres!" ou vide
};

// Les 35 lignes du fichier : championnat et numéro de journée pris dans `p`.
// Un total qui n'est pas une somme d'entiers lève EConversion ; un texte contenant
// un retour à la ligne lève EFormat (il casserait le fichier). Un terrain ou une
// tactique sans choix valable donne une valeur vide et l'avertissement.
TFichierOrdres LignesOrdres(const TOrdres& ordres, const TParametres& p);

// Écrit le fichier d'un seul coup (remplacement atomique) et rend l'avertissement
// à montrer (vide s'il n'y en a pas). Rien n'est écrit si les lignes échouent.
std::string EcrireOrdres(const std::string& fichier, const TOrdres& ordres, const TParametres& p);

// Ce que la relecture d'un fichier d'ordres met dans la fenêtre de saisie. Chaque clé
// rencontrée remplace la valeur précédente ; une clé absente laisse le contrôle tel
// quel (valeur vide). Appliquer Terrain avant Domicile : passer à l'extérieur remet
// les points de domicile à "0" dans la fenêtre.
struct TOrdresRelus {
    std::optional<int> Terrain;  // kDomicile si "Domicile" est dans la ligne, sinon kExterieur
    std::optional<int> Style;    // kSansHorsJeu si "Pas" est dans la ligne, sinon kHorsJeu
    std::optional<std::array<std::string, 3>> Domicile;
    std::optional<std::array<std::string, 5>> JeuDur;
    std::optional<std::array<std::string, 3>> Motivation;
    std::optional<std::string> Penalty;
    std::array<std::optional<TJoueurOrdre>, kJoueursAlignes> Joueurs{};  // lignes 1 à 11 de la sélection
};

// Relit toutes les lignes, chacune testée contre chaque clé. Un "[Joueur_" dont le
// numéro n'est pas un entier lève EConversion ; hors de 1 à 11, la paire est ignorée.
TOrdresRelus RelireOrdres(const TLignes& lignes);
TOrdresRelus RelireOrdresFichier(const std::string& fichier);

// Message du chargement d'un fichier d'ordres incomplet : le fichier et ce qui manque.
std::string MessageOrdresIncomplets(const std::string& fichier, std::string_view manque);

}  // namespace krt
