/*
 * Holds the editor's team entry without any UI. EqModLignes fills the header text fields from file
 * lines by key search, and EquipeDeChamps converts them to a TEqBSN. The player grid has column
 * titles in row 0 and one player per row from row 1. GrilleEditeur and RangeesPourFichier size the
 * grid before a file is loaded. JoueursDeGrille reads players back until the first empty name, and
 * a bad number raises EConversion.
 */
#include "team/saisie.h"

#include <algorithm>

#include "team/textes.h"
#include "texte/champs.h"
#include "texte/entier.h"

namespace krt {

namespace {

// Column titles in grid order. The index is the column read in JoueursDeGrille: 1 is the name, 2
// the position, 3 to 16 are numbers.
const char* const kEntetes[kColonnesCompletes] = {"Num", "Nom joueur", "Position", "Niveau", "Age",    "Abs.",
                                                  "PD",  "PF",         "Buts",     "Ancien", "Matchs", "St",
                                                  "GB",  "LB",         "DF",       "MT",     "AV"};

// Pairs a searched text with the field it fills through a pointer to member, so a single loop in
// EqModLignes serves every key.
struct TCle {
    const char* Texte;
    std::string TChampsEquipe::*Champ;
};

// Les clés de l'éditeur, sans "=" sauf les deux premières.
const TCle kCles[] = {
    {"Nom_Champ=", &TChampsEquipe::NomChamp},       {"Nom_Equipe=", &TChampsEquipe::NomEquipe},
    {"Numero_Equipe", &TChampsEquipe::NumEq},       {"Nom_Joueur", &TChampsEquipe::NomJoueur},
    {"Adresse_email", &TChampsEquipe::EmailJoueur}, {"Nom_Stade", &TChampsEquipe::NomStade},
    {"Argent_caisse", &TChampsEquipe::Argent},      {"Points_victoire", &TChampsEquipe::PV},
    {"Points_motivation", &TChampsEquipe::PM},      {"Division", &TChampsEquipe::Division},
    {"Derniere_journee", &TChampsEquipe::J1},       {"Avant_derniere_journee", &TChampsEquipe::J2},
};

// An empty cell gives 0; any other text goes through StrToInt and may raise EConversion.
std::int32_t Cellule(const TGrille& g, int colonne, int rangee) { return EntierSaisi(g.Lire(colonne, rangee)); }

}  // namespace

TGrille GrilleEditeur(int joueurs) {
    TGrille grille(kColonnesCompletes, joueurs + 1);
    for (int c = 0; c < kColonnesCompletes; ++c) grille.Ecrire(c, 0, kEntetes[c]);
    return grille;
}

int RangeesPourFichier(const TLignes& lignes) {
    // A file whose largest section number is 12 still gets 29 rows; one with 40 gets 40; anything
    // above kJoueursMax is capped at it.
    return std::clamp(PlusGrandNumeroJoueur(lignes), kRangeesEditeur, kJoueursMax);
}

void EqModLignes(const TLignes& lignes, TChampsEquipe& champs) {
    for (const auto& ligne : lignes) {
        // Stops at the first player section, so player lines never overwrite header fields.
        if (EstSectionJoueur(ligne)) break;
        // Every key is tested on every line, so a later matching line overwrites an earlier one.
        // The value is the text after the first '=', or the whole line if it has none.
        for (const TCle& cle : kCles)
            if (Contient(ligne, cle.Texte)) champs.*cle.Champ = std::string(ApresPremier(ligne, '='));
    }
}

std::int32_t EntierSaisi(std::string_view texte) { return texte.empty() ? 0 : StrToInt(texte); }

TEqBSN EquipeDeChamps(const TChampsEquipe& c) {
    TEqBSN e;
    e.NomEquipe = c.NomEquipe;
    e.NumeroEquipe = c.NumEq;
    e.NomJoueur = c.NomJoueur;
    e.Email = c.EmailJoueur;
    e.NomStade = c.NomStade;
    e.Argent = EntierSaisi(c.Argent);
    e.PointsVictoire = EntierSaisi(c.PV);
    e.PointsMotivation = EntierSaisi(c.PM);
    e.Division = EntierSaisi(c.Division);
    e.DerniereJournee = EntierSaisi(c.J1);
    e.AvantDerniereJournee = EntierSaisi(c.J2);
    return e;
}

int NombreJoueursSaisis(const TGrille& grille) {
    // Row 1 counts without looking at its name, so the scan starts at row 2. With names in rows 1
    // to 3 and row 4 empty, the loop stops at 4 and 3 is returned.
    int rangee = 2;
    while (rangee < grille.NbRangees() && !grille.Lire(1, rangee).empty()) ++rangee;
    return rangee - 1;
}

TTabJoueurBSN JoueursDeGrille(const TGrille& g) {
    TTabJoueurBSN joueurs;
    const int nombre = NombreJoueursSaisis(g);
    for (int r = 1; r <= nombre; ++r) {
        TJoueurBSN j;
        // Name and position stay text, cut by Couper255; the fourteen other columns are numbers
        // where an empty cell means 0.
        j.Nom = Couper255(g.Lire(1, r));
        j.Position = Couper255(g.Lire(2, r));
        j.Niveau = Cellule(g, 3, r);
        j.Age = Cellule(g, 4, r);
        j.Abs = Cellule(g, 5, r);
        j.PD = Cellule(g, 6, r);
        j.PF = Cellule(g, 7, r);
        j.Buts = Cellule(g, 8, r);
        j.Ancien = Cellule(g, 9, r);
        j.Matchs = Cellule(g, 10, r);
        j.St = Cellule(g, 11, r);
        j.GB = Cellule(g, 12, r);
        j.LB = Cellule(g, 13, r);
        j.DF = Cellule(g, 14, r);
        j.MT = Cellule(g, 15, r);
        j.AV = Cellule(g, 16, r);
        joueurs.push_back(std::move(j));
    }
    return joueurs;
}

}  // namespace krt
