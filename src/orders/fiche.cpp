/*
 * Renders one side's orders as monospaced text lines that mirror the viewer sheet: a team line, a
 * player table, penalty and HJ lines, then the points grid. FicheOrdres measures every column
 * first, then pads each cell with AGauche or ADroite. Columns are joined with two spaces, and
 * SansBlancFinal strips trailing blanks. Missing Domicile and Motivation cells are held as empty
 * optionals and printed as blank cells of full width.
 */
#include "orders/fiche.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "texte/cp1252.h"
#include "texte/entier.h"

namespace krt {

namespace {

// Les textes de la visionneuse des ordres.
std::string Equipe() { return Ansi("Equipe : "); }
std::string Penalty() { return Ansi("Penalty : "); }
std::string JoueHJ(bool hj) { return Ansi(hj ? "Joue le HJ" : "Ne joue pas le HJ"); }
std::string Repartition() { return Ansi("Répartition des Points"); }
constexpr const char* kTitresJoueurs[] = {"Pos.", "Nom", "Niv."};
constexpr const char* kLignes[] = {"GB", "LB", "DF", "MT", "AV"};
constexpr const char* kRangees[] = {"Ss Total", "Jeu Dur", "Domicile", "Motivation", "Total"};

// Pads on the right to the given width and never truncates, so a text already longer than largeur
// is returned unchanged.
std::string AGauche(const std::string& texte, std::size_t largeur) {
    return texte + std::string(largeur > texte.size() ? largeur - texte.size() : 0, ' ');
}

// Pads on the left in the same way, so numbers line up on their last digit.
std::string ADroite(const std::string& texte, std::size_t largeur) {
    return std::string(largeur > texte.size() ? largeur - texte.size() : 0, ' ') + texte;
}

void SansBlancFinal(std::string& ligne) {
    while (!ligne.empty() && ligne.back() == ' ') ligne.pop_back();
}

}  // namespace

TLignes FicheOrdres(const TEqMatch& eq) {
    TLignes lignes = {Equipe() + eq.Equipe.Nom, ""};

    // Les onze joueurs : position et nom à gauche, niveau à droite.
    std::size_t lPos = 4, lNom = 3, lNiv = 4;
    // Widths start at the header lengths ("Pos." 4, "Nom" 3, "Niv." 4) and grow to the longest
    // value over players 1 to kJoueursAlignes, so a 10-character name raises lNom to 10.
    for (std::size_t i = 1; i <= static_cast<std::size_t>(kJoueursAlignes); ++i) {
        const TJoueurBSN& j = eq.Equipe.Joueurs[i];
        lPos = std::max(lPos, j.Position.size());
        lNom = std::max(lNom, j.Nom.size());
        lNiv = std::max(lNiv, IntToStr(j.Niveau).size());
    }
    // A row is pos padded to lPos, two spaces, nom padded to lNom, two spaces, then niv
    // right-aligned in lNiv, so widths 4, 10 and 4 give 22 characters before trimming.
    auto rangee = [&](const std::string& pos, const std::string& nom, const std::string& niv) {
        std::string l = AGauche(pos, lPos) + "  " + AGauche(nom, lNom) + "  " + ADroite(niv, lNiv);
        SansBlancFinal(l);
        lignes.push_back(l);
    };
    rangee(kTitresJoueurs[0], kTitresJoueurs[1], kTitresJoueurs[2]);
    for (std::size_t i = 1; i <= static_cast<std::size_t>(kJoueursAlignes); ++i) {
        const TJoueurBSN& j = eq.Equipe.Joueurs[i];
        rangee(j.Position, j.Nom, IntToStr(j.Niveau));
    }
    lignes.push_back(Penalty() + eq.Penalty.Nom);
    lignes.push_back(JoueHJ(eq.HJ == 1));
    lignes.emplace_back();

    // La répartition : les cases Domicile et Motivation de GB et LB n'existent pas.
    const TRepartition r = RepartitionPoints(eq);
    using TCase = std::optional<std::int64_t>;
    // Rows follow kRangees and columns follow kLignes, and an unset optional marks a cell that
    // does not exist.
    std::vector<std::vector<TCase>> valeurs(5, std::vector<TCase>(5));
    for (std::size_t l = 0; l < 5; ++l) {
        valeurs[0][l] = r.SsTotal[l];
        valeurs[1][l] = eq.JeuDur[l];
        // Columns before kDF keep empty optionals in the Domicile and Motivation rows.
        if (l >= kDF) {
            valeurs[2][l] = eq.AvDomicile[l];
            valeurs[3][l] = eq.Motivation[l];
        }
        valeurs[4][l] = r.Total[l];
    }
    // lTitre becomes the longest row title, "Motivation" at 10. lCase starts at 2 for the
    // two-letter headings and grows to the widest number, so a Total of 150 makes every cell 3
    // wide.
    std::size_t lTitre = 0, lCase = 2;
    for (const char* t : kRangees) lTitre = std::max(lTitre, std::string(t).size());
    for (const auto& v : valeurs)
        for (const TCase& c : v)
            if (c) lCase = std::max(lCase, IntToStr(*c).size());
    lignes.push_back(Repartition());
    std::string entete = AGauche("", lTitre);
    for (const char* l : kLignes) entete += "  " + ADroite(l, lCase);
    lignes.push_back(entete);
    for (std::size_t rg = 0; rg < 5; ++rg) {
        std::string l = AGauche(kRangees[rg], lTitre);
        // Empty cells print as lCase spaces, which keeps the later columns aligned.
        for (const TCase& c : valeurs[rg]) l += "  " + ADroite(c ? IntToStr(*c) : "", lCase);
        SansBlancFinal(l);
        lignes.push_back(l);
    }
    return lignes;
}

}  // namespace krt
