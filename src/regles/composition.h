#pragma once
// Les règles de composition d'un camp, une seule fois : les limites du jeu, puis chaque
// règle sur des valeurs simples. La vérification d'une équipe et le calcul des points de
// la saisie les appellent ; ce qui les distingue est dans TOptionsComposition.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "regles/messages.h"

namespace krt {

// Les lignes d'un camp, index des tableaux de points et de totaux.
enum TLigneJeu : int { kGB = 0, kLB = 1, kDF = 2, kMT = 3, kAV = 4 };
inline constexpr int kNombreLignes = 5;
inline constexpr std::array<std::string_view, kNombreLignes> kCodesLignes{"GB", "LB", "DF", "MT", "AV"};

// --- Les limites --------------------------------------------------------------

inline constexpr int kJoueursAlignes = 11;
inline constexpr std::int64_t kMaxPointsDomicile = 6;
inline constexpr std::int64_t kMaxPointsMotivation = 7;
inline constexpr std::int64_t kMaxPointsJeuDur = 10;
inline constexpr long long kGardiensExiges = 1;
inline constexpr long long kMaxLiberos = 1;
inline constexpr long long kMinJoueursParLigne = 2;  // DF, MT et AV
// Aucune ligne plus de kRapportBalance fois plus forte qu'une autre.
inline constexpr std::int64_t kRapportBalance = 3;
// Le jeu dur de GB et LB compte pour une part (division tronquée vers zéro).
inline constexpr std::int64_t kDiviseurJeuDurArriere = 2;

using TPointsLignes = std::array<std::int64_t, kNombreLignes>;
using TNombresLignes = std::array<long long, kNombreLignes>;

// --- Les postes ---------------------------------------------------------------

// Ligne d'une position ordonnée, comparée en entier ("GB"... "AV"), ou -1.
int LigneDePosition(std::string_view position);

// La position ordonnée est-elle dans les positions du joueur ? Une position vide n'y est jamais.
bool PostePermis(std::string_view positionsJoueur, std::string_view positionOrdonnee);

// Le point perdu hors de son poste : la vérification exempte un libéro placé en défense,
// la saisie non.
enum class THorsPoste { LiberoEnDefenseExempte, Strict };
bool PerdUnPointHorsPoste(std::string_view positionsJoueur, std::string_view positionOrdonnee, THorsPoste regle);

// La motivation utilisable : celle que l'équipe possède, jamais plus que la limite.
std::int64_t MotivationUtilisable(std::int64_t pointsMotivation);

// La légende d'une rangée de points et son plafond : "Dom (6)", "JD (10)", "PM (5)".
inline constexpr std::string_view kSigleDomicile = "Dom";
inline constexpr std::string_view kSigleJeuDur = "JD";
inline constexpr std::string_view kSigleMotivation = "PM";
std::string LegendePoints(std::string_view sigle, std::int64_t plafond);

// --- Une composition ----------------------------------------------------------

struct TJoueurEffectif {
    std::string Nom;
    std::string Positions;  // les postes permis, tels que le fichier équipe les donne
    bool Indisponible = false;
};

struct TJoueurPlace {
    std::string Nom;
    std::string Position;     // le poste ordonné
    std::int64_t Niveau = 0;  // déjà corrigé de la fatigue et du hors poste
};

struct TComposition {
    std::vector<TJoueurPlace> Places;  // dans l'ordre : le numéro des messages est le rang + 1
    std::vector<TJoueurEffectif> Effectif;
    TPointsLignes JeuDur{};
    TPointsLignes Domicile{};    // GB et LB ne servent pas
    TPointsLignes Motivation{};  // GB et LB ne servent pas
    bool ADomicile = true;
    bool HorsJeu = false;
    std::string Tireur;                 // le tireur de pénalty
    std::int64_t PointsMotivation = 0;  // ceux que l'équipe possède
};

// Ce qui distingue la vérification d'une équipe du calcul des points de la saisie.
struct TOptionsComposition {
    THorsPoste HorsPoste;
    // Vérification : les points bonus d'abord, un seul message de dépassement (code 2), puis
    // chaque place contrôlée contre chaque joueur de son nom (déjà choisi, indisponible, poste).
    // Saisie : les joueurs, les noms répétés, les postes par place, les effectifs, puis un
    // message par plafond dépassé (codes 17, 18, 1), la balance et le tireur.
    enum class TOrdre { Verification, Saisie } Ordre;
};

inline constexpr TOptionsComposition kReglesVerification{THorsPoste::LiberoEnDefenseExempte,
                                                         TOptionsComposition::TOrdre::Verification};
inline constexpr TOptionsComposition kReglesSaisie{THorsPoste::Strict, TOptionsComposition::TOrdre::Saisie};

struct TBilanComposition {
    bool Ok = true;
    std::string Erreurs;     // les messages " <...>", dans l'ordre des règles
    TPointsLignes Totaux{};  // la force de chaque ligne
    TNombresLignes Nombres{};
    std::vector<bool> Choisis;  // par joueur de l'effectif : nommé par une place
    void Ajout(CodeErreur code, long long n = 0) { AjoutErreur(Erreurs, Ok, n, code); }
};

// --- Les règles, une par une (chacune ajoute ses messages au bilan) -----------

// Vérification : motivation au-delà de celle possédée (code 1), puis un dépassement de
// domicile, motivation ou jeu dur (code 2, une fois).
void RegleDesPointsBonus(const TComposition& c, TBilanComposition& bilan);
// Saisie : jeu dur (17), domicile (18, à domicile seulement), motivation (1).
void RegleDesPlafonds(const TComposition& c, TBilanComposition& bilan);
void RegleDuTireurDePenalty(const TComposition& c, TBilanComposition& bilan);
void RegleDesEffectifs(const TNombresLignes& nombres, TBilanComposition& bilan);
void RegleDeLaBalance(const TPointsLignes& totaux, TBilanComposition& bilan);

// Les totaux de points hors niveaux : jeu dur à moitié pour GB et LB (perdu pour LB sous le
// hors-jeu), domicile (à domicile), jeu dur et motivation pour DF, MT et AV.
TPointsLignes PointsDesLignes(const TComposition& c);

// Toutes les règles dans l'ordre de l'option ; les totaux incluent les niveaux.
TBilanComposition ControlerComposition(const TComposition& c, const TOptionsComposition& options);

}  // namespace krt
