/*
 * Writes and reads the team file. LignesBSN lays out the general keys, then four lines per player:
 * the section header, name and position, seven competence values and seven position values.
 * ControleBSN refuses texts that would break that layout, and SauveBSN runs it before writing.
 * Reading goes through ParcourirSectionsJoueurs, which separates player sections from other lines;
 * ParcourirBSN, the number finders and ChargeBSNLignes are built on it. AffichEquipe maps each
 * player line onto grid columns in either the full or the reduced layout, chosen by the grid's
 * column count.
 */
#include "team/bsn.h"

#include <algorithm>
#include <array>

#include "config/parametres.h"
#include "team/textes.h"
#include "texte/champs.h"
#include "texte/cp1252.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt {

namespace bsn {

std::string MessageRetourLigne(const std::string& quoi) {
    return Ansi("Un retour à la ligne dans ") + quoi + Ansi(" rendrait le fichier d'équipe illisible");
}

std::string MessageVirguleNom(int numero) {
    return Ansi("Le nom du joueur ") + IntToStr(numero) +
           Ansi(" contient une virgule : elle le séparerait de sa position");
}

}  // namespace bsn

namespace {

// The values are joined by commas with no trailing comma, so {50, 23, 0} gives "50,23,0".
std::string Entiers(std::initializer_list<std::int32_t> valeurs) {
    std::string texte;
    for (const std::int32_t v : valeurs) {
        if (!texte.empty()) texte += ',';
        texte += IntToStr(v);
    }
    return texte;
}

void ControleTexte(std::string_view texte, const char* quoi) {
    // A line end inside a value would split one key over two lines of the file.
    if (ContientFinDeLigne(texte)) throw EFormat(bsn::MessageRetourLigne(Ansi(quoi)));
}

// Colonnes des sept valeurs d'une ligne de joueur ; -1 : pas de colonne dans cette disposition.
using TColonnes = std::array<int, 7>;
// Niveau, Age, Abs, PD, PF, Buts, Ancien
constexpr TColonnes kCompetenceComplete{3, 4, 5, 6, 7, 8, 9};
// The reduced layout has no column for Abs, PD or Ancien. Those values are read and dropped, and
// PF lands in column 5.
constexpr TColonnes kCompetenceReduite{3, 4, -1, -1, 5, 6, -1};
// Matchs, St, GB, LB, DF, MT, AV
constexpr TColonnes kPositionComplete{10, 11, 12, 13, 14, 15, 16};
// In the reduced layout Matchs and GB are dropped, St goes to column 7, and LB to AV go to columns
// 8 to 11.
constexpr TColonnes kPositionReduite{-1, 7, -1, 8, 9, 10, 11};

// Les valeurs en trop continuent vers la droite, après la dernière colonne de la ligne.
void PlacerValeurs(TGrille& grille, std::string_view valeurs, int rangee, const TColonnes& colonnes) {
    // The last column is 9 for full competence, 16 for full position, 6 for reduced competence and
    // 11 for reduced position.
    const int derniere = *std::max_element(colonnes.begin(), colonnes.end());
    std::size_t i = 0;
    for (;;) {
        const int colonne =
            i < colonnes.size() ? colonnes[i] : derniere + static_cast<int>(i - colonnes.size()) + 1;
        if (colonne >= 0) grille.Ecrire(colonne, rangee, std::string(AvantVirgule(valeurs)));
        // The loop stops when no field is left after the current one, or once the column has
        // reached the grid's width.
        if (!RetirerChamp(valeurs) || colonne >= grille.NbColonnes()) break;
        ++i;
    }
}

}  // namespace

TLignes LignesBSN(const TEqBSN& e, const TTabJoueurBSN& joueurs, std::string_view championnat) {
    using namespace bsn;
    TLignes l{kGeneral,
              kNomChamp + std::string(championnat),
              kNomEquipe + e.NomEquipe,
              kNumeroEquipe + e.NumeroEquipe,
              kNomJoueur + e.NomJoueur,
              kEmail + e.Email,
              kNomStade + e.NomStade,
              kClub,
              kArgent + IntToStr(e.Argent),
              kPointsVictoire + IntToStr(e.PointsVictoire),
              kPointsMotivation + IntToStr(e.PointsMotivation),
              kDivision + IntToStr(e.Division),
              kDerniere + IntToStr(e.DerniereJournee),
              kAvantDerniere + IntToStr(e.AvantDerniereJournee)};
    // Four lines are written for each player after the general block.
    l.reserve(l.size() + 4 * joueurs.size());
    for (std::size_t i = 0; i < joueurs.size(); ++i) {
        const TJoueurBSN& j = joueurs[i];
        // Sections are numbered from 1 by the player's place in the array, so the file's number is
        // the index + 1.
        l.push_back(kSection + IntToStr(static_cast<std::int64_t>(i) + 1) + "]");
        // Name and position are joined by a comma, and the reader takes the name up to the first
        // comma. That is why ControleBSN refuses a comma in the name but allows one in the
        // position.
        l.push_back(kJoueur + Couper255(j.Nom) + "," + Couper255(j.Position));
        l.push_back(kCompetence + Entiers({j.Niveau, j.Age, j.Abs, j.PD, j.PF, j.Buts, j.Ancien}));
        l.push_back(kPositionJeu + Entiers({j.Matchs, j.St, j.GB, j.LB, j.DF, j.MT, j.AV}));
    }
    return l;
}

void ControleBSN(const TEqBSN& e, const TTabJoueurBSN& joueurs) {
    ControleTexte(e.NomEquipe, "le nom de l'équipe");
    ControleTexte(e.NumeroEquipe, "le numéro de l'équipe");
    ControleTexte(e.NomJoueur, "le nom du joueur");
    ControleTexte(e.Email, "l'adresse email");
    ControleTexte(e.NomStade, "le nom du stade");
    for (std::size_t i = 0; i < joueurs.size(); ++i) {
        const int numero = static_cast<int>(i) + 1;
        // The check runs on the cut text, so it matches exactly what LignesBSN writes.
        const std::string nom = Couper255(joueurs[i].Nom);
        if (nom.find(',') != std::string::npos) throw EFormat(bsn::MessageVirguleNom(numero));
        if (ContientFinDeLigne(nom) || ContientFinDeLigne(Couper255(joueurs[i].Position)))
            throw EFormat(bsn::MessageRetourLigne(Ansi("le joueur ") + IntToStr(numero)));
    }
}

void SauveBSN(const TEqBSN& equipe, const TTabJoueurBSN& joueurs, const std::string& fichier,
              const TParametres& parametres) {
    ControleBSN(equipe, joueurs);
    // The checks throw before any writing starts, so a refused team leaves the file untouched.
    EcrireLignesFichier(fichier, LignesBSN(equipe, joueurs, parametres.Championnat));
}

// Any line containing the section key counts as a header, wherever the key sits in the line.
bool EstSectionJoueur(std::string_view ligne) { return Contient(ligne, bsn::kSection); }

namespace {
// Headers of 9 characters or fewer give an empty text.
std::string_view TexteNumero(std::string_view ligne) {
    // Du 9e caractère à l'avant-dernier : "[Joueur_12]" donne "12".
    return ligne.size() > 9 ? ligne.substr(8, ligne.size() - 9) : std::string_view{};
}
}  // namespace

// StrToInt throws on a non-integer. The Essai variant returns nothing instead, which lets
// PlusGrandNumeroJoueur skip such headers.
std::int32_t NumeroSectionJoueur(std::string_view ligne) { return StrToInt(TexteNumero(ligne)); }

std::optional<std::int32_t> EssaiNumeroSectionJoueur(std::string_view ligne) {
    return EssaiStrToInt(TexteNumero(ligne));
}

// This takes the text between the first '_' and the next ']', so it does not depend on the
// header's length. "[Joueur_12]" gives 12.
std::int32_t NumeroSectionJoueurVerif(std::string_view ligne) {
    std::string_view numero = ApresPremier(ligne, '_');
    return StrToInt(numero.substr(0, numero.find(']')));
}

// Lines outside sections go to autre, in order. Each header is passed with the lines that mode
// assigns to it: none, the next three whatever they hold, or up to three stopping at the next
// header. If section returns false, the walk ends.
void ParcourirSectionsJoueurs(std::span<const std::string> lignes, TLignesSection mode, const TSurSection& section,
                              const TSurLigne& autre, std::size_t dejaLues) {
    std::size_t i = 0;
    while (i < lignes.size()) {
        const std::string& ligne = lignes[i++];
        if (!EstSectionJoueur(ligne)) {
            if (autre) autre(ligne);
            continue;
        }
        const std::size_t debut = i;
        if (mode == TLignesSection::TroisSuivantes)
            i = std::min(lignes.size(), debut + 3);
        else if (mode == TLignesSection::JusquALaSuivante)
            // Trois lignes au plus ; une section qui en manque ne mange pas la suivante.
            while (i < lignes.size() && i - debut < 3 && !EstSectionJoueur(lignes[i])) ++i;
        // debut is the index of the first line after the header. Adding dejaLues gives its
        // position when these lines are a slice of a longer text.
        const TSectionJoueur s{ligne, dejaLues + debut, lignes.subspan(debut, i - debut)};
        if (section && !section(s)) return;
    }
}

void ParcourirBSN(const TLignes& lignes, const TSurJoueur& joueur, const TSurLigne& autre) {
    ParcourirSectionsJoueurs(
        lignes, TLignesSection::JusquALaSuivante,
        [&joueur](const TSectionJoueur& s) {
            // Numbers come from the headers, so they may be out of order or repeated; each
            // callback decides how to use them.
            const std::int32_t numero = NumeroSectionJoueur(s.Entete);
            if (joueur) joueur(numero, s.Lignes);
            return true;
        },
        autre);
}

std::int32_t DernierNumeroJoueur(std::span<const std::string> lignes,
                                 const std::function<std::int32_t(const TSectionJoueur&)>& numero,
                                 std::size_t dejaLues) {
    // This returns the number of the last section in file order, not the largest, and 0 when there
    // is no section.
    std::int32_t dernier = 0;
    ParcourirSectionsJoueurs(
        lignes, TLignesSection::Aucune,
        [&](const TSectionJoueur& s) {
            dernier = numero(s);
            return true;
        },
        {}, dejaLues);
    return dernier;
}

std::int32_t PlusGrandNumeroJoueur(const TLignes& lignes) {
    // Headers that are not integers are skipped, and the result is 0 when no header is readable.
    std::int32_t plus = 0;
    ParcourirSectionsJoueurs(lignes, TLignesSection::Aucune, [&plus](const TSectionJoueur& s) {
        if (const auto n = EssaiNumeroSectionJoueur(s.Entete)) plus = std::max(plus, *n);
        return true;
    });
    return plus;
}

std::optional<std::string> NumeroEquipeDuFichier(std::string_view octets) {
    const std::string_view cle = bsn::kNumeroEquipe;
    const std::size_t p = octets.find(cle);
    if (p == std::string_view::npos) return std::nullopt;
    // The whole line holding the key is cut out, from just after the previous '\n' (or the start)
    // to the next '\n' (or the end). A trailing '\r' from a CRLF file is then dropped.
    const std::size_t debut = octets.rfind('\n', p) == std::string_view::npos ? 0 : octets.rfind('\n', p) + 1;
    std::size_t fin = octets.find('\n', p);
    if (fin == std::string_view::npos) fin = octets.size();
    std::string_view ligne = octets.substr(debut, fin - debut);
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    // The value is everything after the first '='. Without an '=', npos + 1 wraps to 0 and the
    // whole line is returned.
    return std::string(ligne.substr(ligne.find('=') + 1));
}

void AffichEquipe(TGrille& grille, std::string_view ligne, int rangee) {
    using namespace bsn;
    const bool reduite = grille.NbColonnes() == kColonnesReduites;
    // Le dernier test qui réussit l'emporte : Position_Jeu= sur competence= sur joueur=.
    if (Contient(ligne, kPositionJeu)) {
        // The fixed offsets skip a key that opens the line, such as "Position_Jeu=", which is 13
        // characters.
        PlacerValeurs(grille, ligne.substr(13), rangee, reduite ? kPositionReduite : kPositionComplete);
    } else if (Contient(ligne, kCompetence)) {
        PlacerValeurs(grille, ligne.substr(11), rangee, reduite ? kCompetenceReduite : kCompetenceComplete);
    } else if (Contient(ligne, kJoueur)) {
        const std::string_view reste = ligne.substr(7);
        grille.Ecrire(1, rangee, std::string(AvantVirgule(reste)));
        // Column 2 gets everything from the second field on, so a position that holds commas is
        // kept whole.
        grille.Ecrire(2, rangee, std::string(ResteDepuisChamp(reste, 2)));
    }
}

void ChargeBSNLignes(const TLignes& lignes, TGrille& grille) {
    ParcourirBSN(lignes, [&grille](std::int32_t n, std::span<const std::string> section) {
        // Rangée 0 : les en-têtes ; hors de la grille : sautée.
        if (n < 1 || n >= grille.NbRangees()) return;
        // The number is written here because this grid is not guaranteed to have numbered rows.
        grille.Ecrire(0, n, IntToStr(n));
        for (const auto& l : section) AffichEquipe(grille, l, n);
    });
}

void ChargeBSN(const std::string& fichier, TGrille& grille) {
    // The whole file is read into lines before any row is filled.
    DansFichier(fichier, [&] { ChargeBSNLignes(LireLignesFichier(fichier), grille); });
}

}  // namespace krt
