/*
 * Loads a team file into a grid for order entry and turns entered values into orders. The grid has
 * a header row, then one row per player. Absent players get "Abs" in the level column, and the
 * names of the others go into Disponibles. The title "Name - Number" built here is split again by
 * NomDuTitre and NumeroDuTitre to name the orders file and fill TOrdres. Small helpers translate
 * position letters, step the "Joueur k" labels within 1..kRangeesSelection, and compute the level
 * of a player moved to another position.
 */
#include "orders/saisiejbsn.h"

#include <algorithm>

#include "orders/recup.h"
#include "regles/fatigue.h"
#include "regles/messages.h"
#include "team/bsn.h"
#include "team/lectureverif.h"
#include "texte/cp1252.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"
#include "texte/lignes.h"

namespace krt {
namespace {

constexpr std::string_view kCleNomEquipe = "Nom_Equipe=";
constexpr std::string_view kCleNumeroEquipe = "Numero_Equipe";

// Texte à partir du n-ième caractère (compté depuis 1), vide au-delà de la fin.
std::string_view DepuisCaractere(std::string_view ligne, std::size_t n) {
    // "Nom_Equipe=" has 11 characters, so position 12 is its value. "Numero_Equipe=" has 14, so
    // position 15 is its value.
    return n - 1 < ligne.size() ? ligne.substr(n - 1) : std::string_view{};
}

std::vector<std::string> EnTetesEquipe() {
    return {"Num.", "Nom", "Pos.", "Niv.", "Age", "PF", "Buts", "St", "LB", "DF", "MT", "AV"};
}

}  // namespace

std::string TexteAbs() { return "Abs"; }

TEquipeSaisie EquipeSaisieLignes(const TLignes& lignes, const std::string& fichierEquipe) {
    // Les absences viennent de la liste de la vérification, dans l'ordre du fichier.
    TEqBSN entete;
    TTabJoueurBSN joueurs;
    LitEquipeVerif(lignes, fichierEquipe, entete, joueurs);

    TEquipeSaisie eq;
    std::string nom;
    for (const std::string& ligne : lignes) {
        if (Contient(ligne, kCleNomEquipe)) nom = std::string(DepuisCaractere(ligne, 12));
        // The title uses the name read so far, so the name appears only if the Nom_Equipe= line
        // comes before. The last matching number line sets the title.
        if (Contient(ligne, kCleNumeroEquipe)) eq.Titre = nom + " - " + std::string(DepuisCaractere(ligne, 15));
    }
    std::int32_t n =
        DernierNumeroJoueur(lignes, [](const TSectionJoueur& s) { return NumeroSectionJoueur(s.Entete); });
    // Un numéro absurde ne doit pas créer des millions de rangées.
    n = std::clamp<std::int32_t>(n, 0, kJoueursMax);

    // Row 0 holds the headers and rows 1..n the players, so row r is player r.
    eq.Grille = TGrille(kColonnesReduites, n + 1);
    const auto entetes = EnTetesEquipe();
    for (int c = 0; c < kColonnesReduites; ++c) eq.Grille.Ecrire(c, 0, entetes[static_cast<std::size_t>(c)]);
    ChargeBSNLignes(lignes, eq.Grille);

    // Only players present both in the grid and in the verification list are marked. Row i matches
    // joueurs[i - 1].
    const auto avecJoueur = std::min<std::size_t>(static_cast<std::size_t>(n), joueurs.size());
    for (std::size_t i = 1; i <= avecJoueur; ++i) {
        const int rangee = static_cast<int>(i);
        if (joueurs[i - 1].Abs != 0)
            eq.Grille.Ecrire(kColNiv, rangee, TexteAbs());
        else
            eq.Disponibles.push_back(eq.Grille.Lire(kColNom, rangee));
    }
    return eq;
}

TEquipeSaisie ChargerEquipeSaisie(const std::string& fichierEquipe) {
    return DansFichier(fichierEquipe,
                       [&] { return EquipeSaisieLignes(LireLignesFichier(fichierEquipe), fichierEquipe); });
}

std::string CodePosition(std::string_view texte) {
    // One letter maps to its two-letter code, in either case: "m" gives "MT". Two characters are
    // returned as typed. Any other length or letter gives "".
    if (texte.size() == 1) {
        switch (texte[0]) {
            case 'g':
            case 'G':
                return "GB";
            case 'l':
            case 'L':
                return "LB";
            case 'd':
            case 'D':
                return "DF";
            case 'm':
            case 'M':
                return "MT";
            case 'a':
            case 'A':
                return "AV";
            default:
                return {};
        }
    }
    return texte.size() == 2 ? std::string(texte) : std::string{};
}

// True for a single unknown letter, as when the first of two letters has been typed: "x" gives
// true, "g" gives false.
bool AttendreSuitePosition(std::string_view texte) { return texte.size() == 1 && CodePosition(texte).empty(); }

std::int32_t NumeroJoueur(std::string_view numJou) {
    // Skips the 7 characters of "Joueur " and reads at most two digits: "Joueur 12" gives 12.
    return StrToInt(numJou.size() > 7 ? numJou.substr(7, 2) : std::string_view{});
}

std::string TexteNumJou(std::int32_t k) { return "Joueur " + IntToStr(k); }

std::string NumJouSuivant(std::int32_t k) {
    // The arithmetic is done in 64 bits so that k + 1 or k - 1 cannot overflow. The label stays
    // within 1..kRangeesSelection.
    return static_cast<std::int64_t>(k) + 1 > kRangeesSelection ? TexteNumJou(kRangeesSelection)
                                                                : TexteNumJou(k + 1);
}

std::string NumJouPrecedent(std::int32_t k) {
    return static_cast<std::int64_t>(k) - 1 < 1 ? TexteNumJou(1) : TexteNumJou(k - 1);
}

std::optional<TJoueurOrdre> JoueurDeLEquipe(const TGrille& equipe, std::string_view nom) {
    // Row 0 is skipped because it holds the headers. The first row with exactly this name wins,
    // and its position is cut to two characters.
    for (int r = 1; r < equipe.NbRangees(); ++r)
        if (equipe.Lire(kColNom, r) == nom)
            return TJoueurOrdre{std::string(nom), equipe.Lire(kColPos, r).substr(0, 2), equipe.Lire(kColNiv, r)};
    return std::nullopt;
}

std::string MessageJoueurInconnu(std::int32_t k) { return MessageErreur(CodeErreur::Inconnu, k); }

bool Indisponible(const TGrille& equipe, int rangee) { return equipe.Lire(kColNiv, rangee) == TexteAbs(); }

TTransfert Transfert(const TParametres& parametres, const TGrille& equipe, int rangee, std::string_view posListe) {
    TJoueurBSN j;
    j.Position = Couper255(equipe.Lire(kColPos, rangee));
    j.Niveau = StrToInt(equipe.Lire(kColNiv, rangee));
    j.Age = StrToInt(equipe.Lire(kColAge, rangee));
    j.PF = StrToInt(equipe.Lire(kColPF, rangee));
    std::int64_t niveau = NiveauFatigue(parametres, j);
    TTransfert t;
    if (posListe.empty()) {
        t.Pos = j.Position.substr(0, 2);
    } else {
        t.Pos = std::string(posListe);
        // Un libéro garde son niveau en défense.
        if (!Contient(j.Position, posListe) && !(posListe == "DF" && Contient(j.Position, "LB"))) niveau -= 1;
    }
    t.Niv = IntToStr(niveau);
    return t;
}

std::string NomDuTitre(std::string_view titre) {
    // Searches " - " for the name and "- " for the number. For "Canaris - 07", these give
    // "Canaris" and "07".
    const auto p = titre.find(" - ");
    return std::string(p == std::string_view::npos ? titre : titre.substr(0, p));
}

std::string NumeroDuTitre(std::string_view titre) {
    const auto p = titre.find("- ");
    return p == std::string_view::npos ? std::string{} : std::string(titre.substr(p + 2));
}

std::string FichierOrdresDuTitre(const TParametres& p, std::string_view titre, const std::string& dossier) {
    const std::string numero = NumeroDuTitre(titre);
    const std::string nom = DonneNom(p, numero);
    // Throws before any path is returned, so no orders file is written for such a number.
    if (!NumeroEquipeSur(numero) || !NomDeFichierPossible(nom))
        throw EFormat(Ansi("Le numéro d'équipe \"") + TexteLisible(numero) +
                      Ansi("\" ne peut pas servir de nom de fichier : les ordres n'ont pas été enregistrés."));
    return dossier + nom;
}

TOrdres OrdresSaisis(std::string_view titre, const TSaisieValeurs& saisie) {
    TOrdres o;
    o.NomEquipe = NomDuTitre(titre);
    o.NumeroEquipe = NumeroDuTitre(titre);
    o.Terrain = saisie.Domicile ? kDomicile : kExterieur;
    o.Style = saisie.HorsJeu ? kHorsJeu : kSansHorsJeu;
    // The entered arrays are indexed by the line constant itself, and the orders arrays from 0. So
    // line kDF goes to index 0.
    for (int l = kDF; l <= kAV; ++l) {
        o.Domicile[static_cast<std::size_t>(l - kDF)] = saisie.AvDomicile[static_cast<std::size_t>(l)];
        o.Motivation[static_cast<std::size_t>(l - kDF)] = saisie.Motivation[static_cast<std::size_t>(l)];
    }
    o.JeuDur = saisie.JeuDur;
    o.Penalty = saisie.Penalty;
    // The size of o.Joueurs sets the count, so saisie.Rangees must hold at least that many rows.
    for (std::size_t i = 0; i < o.Joueurs.size(); ++i)
        o.Joueurs[i] = {saisie.Rangees[i].Nom, saisie.Rangees[i].Pos, saisie.Rangees[i].Niv};
    return o;
}

}  // namespace krt
