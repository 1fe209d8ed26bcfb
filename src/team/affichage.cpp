/*
 * Prepares what the team viewer shows, in two passes over the team file's lines.
 * NombreJoueursAffiches scans the section headers to size the grid, and GrilleAffichage builds the
 * empty grid with headers and row numbers. LectureAffichage then fills the player rows through
 * AffichEquipe while it assembles the titles from the general keys. TConstructionTitres carries
 * one working text from one key to the next, so the titles rely on the keys arriving in the order
 * the writer puts them.
 */
#include "team/affichage.h"

#include <algorithm>

#include "team/bsn.h"
#include "team/textes.h"
#include "texte/entier.h"

namespace krt {

namespace {

// The order follows the full-layout column indices used in bsn.cpp, for example Niv. at 3 and AV
// at 16.
const char* const kEntetes[kColonnesCompletes] = {"Num", "Nom joueur", "Pos.", "Niv.", "Age",    "Abs",
                                                  "PD",  "PF",         "Buts", "Anc.", "Matchs", "St",
                                                  "GB",  "LB",         "DF",   "MT",   "AV"};

// Valeur d'une clé : le texte qui suit la clé dans la ligne (jamais au-delà de la ligne).
bool Valeur(const std::string& ligne, std::string_view cle, std::string& valeur) {
    // The first occurrence anywhere in the line counts, even when other text comes before the key.
    const std::size_t p = ligne.find(cle);
    if (p == std::string::npos) return false;
    valeur = ligne.substr(p + cle.size());
    return true;
}

// Le texte de travail porte les morceaux d'un titre d'une clé à la suivante.
struct TConstructionTitres {
    TTitresBSN Titres;
    std::string Travail;

    void Ligne(const std::string& ligne) {
        using namespace bsn;
        std::string v;
        // The team name starts a fresh working text, and the team number then completes Titre[0].
        // For example, name "Lions" and number "12" give "Lions (12)".
        if (Valeur(ligne, kNomEquipe, v)) Travail = v;
        if (Valeur(ligne, kNumeroEquipe, v)) {
            Travail += " (" + v + ")";
            Titres.Titre[0] = Travail;
        }
        if (Valeur(ligne, kNomStade, v)) {
            Travail = "Stade : " + v;
            Titres.Titre[1] = Travail;
        }
        // Money resets the working text and PV appends to it. Only the PM key stores the result in
        // Titre2[1], so if no line holds that key, Titre2[1] stays empty.
        if (Valeur(ligne, kArgent, v)) Travail = "Argent en caisse : " + v + " K";
        if (Valeur(ligne, kPointsVictoire, v)) Travail += " - PV : " + v;
        if (Valeur(ligne, kPointsMotivation, v)) {
            Travail += " - PM : " + v;
            Titres.Titre2[1] = Travail;
        }
        if (Valeur(ligne, kDivision, v)) Titres.Titre2[0] = "Division " + v;
    }
};

}  // namespace

std::int32_t NombreJoueursAffiches(const TLignes& lignes) {
    // This keeps the largest number rather than the count, so gaps in the numbering leave empty
    // rows in the grid.
    std::int32_t nombre = 1;
    ParcourirSectionsJoueurs(lignes, TLignesSection::Aucune, [&nombre](const TSectionJoueur& s) {
        nombre = std::max(nombre, NumeroSectionJoueur(s.Entete));
        return true;
    });
    return std::min(nombre, kJoueursMax);
}

TGrille GrilleAffichage(std::int32_t joueurs) {
    // One extra row holds the headers, so 11 players give 12 rows and row r holds player r.
    TGrille grille(kColonnesCompletes, joueurs + 1);
    for (int c = 0; c < kColonnesCompletes; ++c) grille.Ecrire(c, 0, kEntetes[c]);
    for (int r = 1; r <= joueurs; ++r) grille.Ecrire(0, r, IntToStr(r));
    return grille;
}

TTitresBSN LectureAffichage(const TLignes& lignes, TGrille& grille) {
    TConstructionTitres construction;
    ParcourirBSN(
        lignes,
        [&grille](std::int32_t n, std::span<const std::string> section) {
            // Sections numbered 0, negative, or beyond the size found in the first pass are
            // skipped rather than written. Row numbers are already in column 0 from
            // GrilleAffichage.
            if (n < 1 || n >= grille.NbRangees()) return;
            for (const auto& l : section) AffichEquipe(grille, l, n);
        },
        [&construction](const std::string& ligne) { construction.Ligne(ligne); });
    return construction.Titres;
}

}  // namespace krt
