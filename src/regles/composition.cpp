/*
 * Checks a match selection (places, squad, bonus points, penalty taker) against the rules and
 * totals the strength of each line. ControlerComposition is the entry point; options.Ordre picks
 * one of two rule sequences, and each fills one TBilanComposition with errors, per-line counts,
 * the Choisis flags and the totals. The place helpers add each place's level into a shared
 * per-line array, which Totaux then adds to the points from PointsDesLignes. The order of the rule
 * calls fixes the order in which errors are added to the bilan.
 */
#include "regles/composition.h"

#include <numeric>

#include "texte/entier.h"
#include "texte/lignes.h"

namespace krt {

namespace {

// The int64_t initial value makes accumulate add in 64 bits, whatever the element type of the
// array.
std::int64_t Somme(const TPointsLignes& points) {
    return std::accumulate(points.begin(), points.end(), std::int64_t{0});
}

// Only the defence, midfield and attack lines take bonus points and are weighed against each other
// in the balance rule; GB and LB are left out.
constexpr int kLignesDeJeu[] = {kDF, kMT, kAV};

// Vérification : chaque joueur de ce nom compte, homonymes compris ; un joueur déjà nommé
// par une place précédente l'est une fois de trop.
void ControlerPlaceParJoueur(const TComposition& c, int s, TPointsLignes& niveaux, TBilanComposition& bilan) {
    // `s` is the 1-based place number, so it must lie between 1 and Places.size(); it is also the
    // number passed with each error.
    const TJoueurPlace& place = c.Places[static_cast<std::size_t>(s - 1)];
    const int ligne = LigneDePosition(place.Position);
    bool trouve = false;
    for (std::size_t i = 0; i < c.Effectif.size(); ++i) {
        const TJoueurEffectif& joueur = c.Effectif[i];
        if (joueur.Nom != place.Nom) continue;
        trouve = true;
        // Choisis is only set at the end of the loop body, so a later place naming the same squad
        // player reports DejaSelectionne here. Each homonym in the squad is checked and marked
        // separately.
        if (bilan.Choisis[i]) bilan.Ajout(CodeErreur::DejaSelectionne, s);
        if (joueur.Indisponible) bilan.Ajout(CodeErreur::Indisponible, s);
        if (ligne == kGB) {
            if (PostePermis(joueur.Positions, "GB"))
                ++bilan.Nombres[kGB];
            else
                bilan.Ajout(CodeErreur::NonGB, s);
        } else if (ligne == kLB) {
            if (PostePermis(joueur.Positions, "LB")) {
                if (c.HorsJeu) bilan.Ajout(CodeErreur::LBTactiqueHJ);
                ++bilan.Nombres[kLB];
            } else {
                bilan.Ajout(CodeErreur::NonLB, s);
            }
        } else if (ligne >= 0) {
            // Only DF, MT and AV places add their level. GB and LB places are counted but add
            // nothing to the line levels.
            niveaux[static_cast<std::size_t>(ligne)] += place.Niveau;
            ++bilan.Nombres[static_cast<std::size_t>(ligne)];
        } else {
            bilan.Ajout(CodeErreur::PositionIndefinie, s);
        }
        bilan.Choisis[i] = true;
    }
    if (!trouve) bilan.Ajout(CodeErreur::Inconnu, s);
}

// Saisie : les joueurs de ce nom (indisponible, poste de GB ou de LB permis), puis inconnu.
void ControlerJoueursDeLaPlace(const TComposition& c, int s, TBilanComposition& bilan) {
    const TJoueurPlace& place = c.Places[static_cast<std::size_t>(s - 1)];
    bool trouve = false;
    for (std::size_t i = 0; i < c.Effectif.size(); ++i) {
        const TJoueurEffectif& joueur = c.Effectif[i];
        if (joueur.Nom != place.Nom) continue;
        trouve = true;
        // Unlike the verification order, marking happens before the checks and no duplicate is
        // reported here; RegleDesNomsRepetes compares names separately.
        bilan.Choisis[i] = true;
        if (joueur.Indisponible) bilan.Ajout(CodeErreur::Indisponible, s);
        if (place.Position == "GB" && !PostePermis(joueur.Positions, "GB")) bilan.Ajout(CodeErreur::NonGB, s);
        if (place.Position == "LB" && !PostePermis(joueur.Positions, "LB")) bilan.Ajout(CodeErreur::NonLB, s);
    }
    if (!trouve) bilan.Ajout(CodeErreur::Inconnu, s);
}

// Saisie : un nom répété est signalé à chaque place qui répète une place précédente,
// deux noms vides compris.
void RegleDesNomsRepetes(const TComposition& c, TBilanComposition& bilan) {
    const auto n = static_cast<int>(c.Places.size());
    // Every pair (i, j) with i < j is compared. A name given at places 1, 2 and 3 flags place 2
    // once and place 3 twice, once against place 1 and once against place 2.
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (c.Places[static_cast<std::size_t>(i)].Nom == c.Places[static_cast<std::size_t>(j)].Nom)
                bilan.Ajout(CodeErreur::DejaSelectionne, j + 1);
}

// Saisie : chaque place compte dans la ligne de son poste, qu'on connaisse le joueur ou non.
void CompterPlacesParPoste(const TComposition& c, TPointsLignes& niveaux, TBilanComposition& bilan) {
    for (std::size_t r = 0; r < c.Places.size(); ++r) {
        const int ligne = LigneDePosition(c.Places[r].Position);
        if (ligne < 0) {
            // The place number is r + 1, so errors are numbered from 1.
            bilan.Ajout(CodeErreur::PositionIndefinie, static_cast<long long>(r) + 1);
            continue;
        }
        niveaux[static_cast<std::size_t>(ligne)] += c.Places[r].Niveau;
        ++bilan.Nombres[static_cast<std::size_t>(ligne)];
        // LBTactiqueHJ is added once for each LB place under the offside style, not once per
        // selection.
        if (ligne == kLB && c.HorsJeu) bilan.Ajout(CodeErreur::LBTactiqueHJ);
    }
}

TPointsLignes Totaux(const TComposition& c, const TPointsLignes& niveaux) {
    TPointsLignes t = PointsDesLignes(c);
    for (std::size_t l = 0; l < t.size(); ++l) t[l] += niveaux[l];
    // Under the offside style the LB line is zeroed after its level and hard-play points have been
    // added.
    if (c.HorsJeu) t[kLB] = 0;
    return t;
}

}  // namespace

int LigneDePosition(std::string_view position) {
    for (int l = 0; l < kNombreLignes; ++l)
        if (position == kCodesLignes[static_cast<std::size_t>(l)]) return l;
    return -1;
}

bool PostePermis(std::string_view positionsJoueur, std::string_view positionOrdonnee) {
    // An empty ordered position is never permitted, whatever Contient would answer for an empty
    // needle.
    return !positionOrdonnee.empty() && Contient(positionsJoueur, positionOrdonnee);
}

bool PerdUnPointHorsPoste(std::string_view positionsJoueur, std::string_view positionOrdonnee, THorsPoste regle) {
    // The exemption covers only a player listing LB who is ordered into DF, and only under
    // LiberoEnDefenseExempte; every other case falls back to PostePermis.
    if (regle == THorsPoste::LiberoEnDefenseExempte && positionOrdonnee == "DF" && Contient(positionsJoueur, "LB"))
        return false;
    return !PostePermis(positionsJoueur, positionOrdonnee);
}

std::int64_t MotivationUtilisable(std::int64_t pointsMotivation) {
    return pointsMotivation > kMaxPointsMotivation ? kMaxPointsMotivation : pointsMotivation;
}

std::string LegendePoints(std::string_view sigle, std::int64_t plafond) {
    return std::string(sigle) + " (" + IntToStr(plafond) + ")";
}

void RegleDesPointsBonus(const TComposition& c, TBilanComposition& bilan) {
    // All home-advantage points are summed here even when the match is away, unlike
    // RegleDesPlafonds, which counts them only when ADomicile is set.
    const std::int64_t d = Somme(c.Domicile), p = Somme(c.Motivation), j = Somme(c.JeuDur);
    if (p > c.PointsMotivation) bilan.Ajout(CodeErreur::PMSuperieur);
    if (d > kMaxPointsDomicile || p > kMaxPointsMotivation || j > kMaxPointsJeuDur)
        bilan.Ajout(CodeErreur::PtsBonus);
}

void RegleDesPlafonds(const TComposition& c, TBilanComposition& bilan) {
    const std::int64_t h = c.ADomicile ? Somme(c.Domicile) : 0, j = Somme(c.JeuDur), m = Somme(c.Motivation);
    if (j > kMaxPointsJeuDur) bilan.Ajout(CodeErreur::JDEnTrop);
    if (h > kMaxPointsDomicile) bilan.Ajout(CodeErreur::DomicileEnTrop);
    // Going over either cap gives a single PMSuperieur.
    if (m > kMaxPointsMotivation || m > c.PointsMotivation) bilan.Ajout(CodeErreur::PMSuperieur);
}

void RegleDuTireurDePenalty(const TComposition& c, TBilanComposition& bilan) {
    if (c.Tireur.empty()) bilan.Ajout(CodeErreur::AbsencePenalty);
}

void RegleDesEffectifs(const TNombresLignes& n, TBilanComposition& bilan) {
    // The actual count goes with the error so the message can show it.
    if (n[kGB] != kGardiensExiges) bilan.Ajout(CodeErreur::NombreGB, n[kGB]);
    if (n[kLB] > kMaxLiberos) bilan.Ajout(CodeErreur::NombreLB, n[kLB]);
    if (n[kDF] < kMinJoueursParLigne) bilan.Ajout(CodeErreur::NombreDF, n[kDF]);
    if (n[kMT] < kMinJoueursParLigne) bilan.Ajout(CodeErreur::NombreMT, n[kMT]);
    if (n[kAV] < kMinJoueursParLigne) bilan.Ajout(CodeErreur::NombreAV, n[kAV]);
}

// Exactement kRapportBalance fois passe ; un seul message au plus.
void RegleDeLaBalance(const TPointsLignes& t, TBilanComposition& bilan) {
    // Each ordered pair of playing lines is tested; a line exactly kRapportBalance times another
    // passes. The first pair over the ratio adds Balance and ends the check.
    for (int a : kLignesDeJeu)
        for (int b : kLignesDeJeu)
            if (a != b && t[static_cast<std::size_t>(a)] > kRapportBalance * t[static_cast<std::size_t>(b)]) {
                bilan.Ajout(CodeErreur::Balance);
                return;
            }
}

TPointsLignes PointsDesLignes(const TComposition& c) {
    TPointsLignes t{};
    for (int l : {kGB, kLB})
        t[static_cast<std::size_t>(l)] = c.JeuDur[static_cast<std::size_t>(l)] / kDiviseurJeuDurArriere;
    for (int l : kLignesDeJeu) {
        const auto i = static_cast<std::size_t>(l);
        // Home-advantage points count only when ADomicile is set, whatever the Domicile array
        // holds.
        t[i] = c.JeuDur[i] + c.Motivation[i] + (c.ADomicile ? c.Domicile[i] : 0);
    }
    return t;
}

TBilanComposition ControlerComposition(const TComposition& c, const TOptionsComposition& options) {
    TBilanComposition bilan;
    // One flag per squad player, all false at the start.
    bilan.Choisis.assign(c.Effectif.size(), false);
    TPointsLignes niveaux{};
    const int places = static_cast<int>(c.Places.size());
    // The verification order checks the bonus points and the penalty taker before the places. The
    // other order checks places, repeated names and counts first, and the penalty taker last.
    if (options.Ordre == TOptionsComposition::TOrdre::Verification) {
        RegleDesPointsBonus(c, bilan);
        RegleDuTireurDePenalty(c, bilan);
        for (int s = 1; s <= places; ++s) ControlerPlaceParJoueur(c, s, niveaux, bilan);
        RegleDesEffectifs(bilan.Nombres, bilan);
        bilan.Totaux = Totaux(c, niveaux);
        RegleDeLaBalance(bilan.Totaux, bilan);
    } else {
        for (int s = 1; s <= places; ++s) ControlerJoueursDeLaPlace(c, s, bilan);
        RegleDesNomsRepetes(c, bilan);
        CompterPlacesParPoste(c, niveaux, bilan);
        RegleDesEffectifs(bilan.Nombres, bilan);
        RegleDesPlafonds(c, bilan);
        bilan.Totaux = Totaux(c, niveaux);
        RegleDeLaBalance(bilan.Totaux, bilan);
        RegleDuTireurDePenalty(c, bilan);
    }
    return bilan;
}

}  // namespace krt
