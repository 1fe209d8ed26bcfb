/*
 * Reads a team file for order checking, then rewrites the levels of the ordered players. The
 * header is read by position: six lines after the GENERAL marker as text, six after CLUB as
 * integers. One pass to the end of the file sizes the player list from the last player section
 * number; after a rewind, a second pass fills the list section by section. AjusteNiveaux then
 * matches the eleven ordered places to listed players by name, takes each level from a callback,
 * removes one point for a player out of position and marks who is chosen. It works on a copy of
 * the orders. ChargeVerif chains file reading, parsing and adjustment.
 */
#include "verify/chargeverif.h"

#include <array>
#include <limits>
#include <span>

#include "texte/champs.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"
#include "verify/fatigue.h"
#include "verify/textes.h"

namespace krt {

namespace {

constexpr std::string_view kGeneral = "[GENERAL]";
constexpr std::string_view kClub = "[CLUB]";
constexpr std::string_view kSectionJoueur = "[Joueur_";

// Avance jusqu'à la première ligne qui contient `cle` ; false à la fin du fichier.
bool AllerA(TLecteurLignes& lecteur, std::string_view cle) {
    // The matching line is consumed, so the next read starts on the line after the marker; any
    // line containing the key matches, not only an exact one.
    std::string ligne;
    while (lecteur.Suivante(ligne))
        if (Contient(ligne, cle)) return true;
    return false;
}

// Remplit `lignes` avec les lignes suivantes ; false si le fichier finit avant.
bool LireSuivantes(TLecteurLignes& lecteur, std::span<std::string> lignes) {
    for (auto& ligne : lignes)
        if (!lecteur.Suivante(ligne)) return false;
    return true;
}

std::string ValeurTexte(std::string_view ligne) { return std::string(ApresPremier(ligne, '=')); }

void LitGeneral(TLecteurLignes& lecteur, const std::string& nomFichier, TEqBSN& entete) {
    // The search starts at the reader's current position, so CLUB is only found if it comes after
    // GENERAL.
    if (!AllerA(lecteur, kGeneral)) throw EFormat(textes_verif::SectionAbsente(nomFichier, kGeneral));
    // The six lines right after the marker are taken in order; their keys are never checked, only
    // the text after the first '='.
    std::array<std::string, 6> l;
    if (!LireSuivantes(lecteur, l)) throw EFormat(textes_verif::EnteteTronque(nomFichier, kGeneral));
    entete.Championnat = ValeurTexte(l[0]);
    entete.NomEquipe = ValeurTexte(l[1]);
    entete.NumeroEquipe = ValeurTexte(l[2]);
    entete.NomJoueur = ValeurTexte(l[3]);
    entete.Email = ValeurTexte(l[4]);
    entete.NomStade = ValeurTexte(l[5]);
}

void LitClub(TLecteurLignes& lecteur, const std::string& nomFichier, TEqBSN& entete) {
    if (!AllerA(lecteur, kClub)) throw EFormat(textes_verif::SectionAbsente(nomFichier, kClub));
    std::array<std::string, 6> l;
    if (!LireSuivantes(lecteur, l)) throw EFormat(textes_verif::EnteteTronque(nomFichier, kClub));
    // Each value is the text after the first '=' read as an integer, in the fixed order of the six
    // lines.
    entete.Argent = StrToInt(ApresPremier(l[0], '='));
    entete.PointsVictoire = StrToInt(ApresPremier(l[1], '='));
    entete.PointsMotivation = StrToInt(ApresPremier(l[2], '='));
    entete.Division = StrToInt(ApresPremier(l[3], '='));
    entete.DerniereJournee = StrToInt(ApresPremier(l[4], '='));
    entete.AvantDerniereJournee = StrToInt(ApresPremier(l[5], '='));
}

// Numéro d'une ligne de section : le texte entre le premier "_" et le "]" qui suit.
std::int32_t NumeroSection(std::string_view ligne) {
    std::string_view numero = ApresPremier(ligne, '_');
    // For "[Joueur_12]" this reads "12" and gives 12; without a ']' the whole rest of the line is
    // used.
    return StrToInt(numero.substr(0, numero.find(']')));
}

// Taille de la liste : le numéro de la dernière section (0 sans section).
std::size_t NombreJoueurs(TLecteurLignes& lecteur, const std::string& nomFichier) {
    std::int32_t dernier = 0;
    std::string ligne;
    // The last number seen is kept, not a count: sections 1, 2 and 5 give a list of 5, and
    // sections 3 then 1 give a list of 1.
    while (lecteur.Suivante(ligne))
        if (Contient(ligne, kSectionJoueur)) dernier = NumeroSection(ligne);
    // Checked before the cast to size_t; a last number of zero or below gives an empty list.
    if (dernier > kMaxJoueursVerif)
        throw EFormat(textes_verif::TropDeJoueurs(nomFichier, dernier, kMaxJoueursVerif));
    return dernier > 0 ? static_cast<std::size_t>(dernier) : 0;
}

// Valeurs entières après le "=" : une valeur vide vaut 0 ; quand les "," manquent,
// la dernière valeur remplit les champs restants.
std::array<std::int32_t, 7> ValeursJoueur(std::string_view ligne) {
    std::string_view reste = ApresPremier(ligne, '=');
    std::array<std::int32_t, 7> valeurs{};
    for (auto& v : valeurs) {
        const std::string_view texte = AvantVirgule(reste);
        // An empty field between commas reads as 0; by the rule above, "=5,,7" gives 5, 0, 7 and
        // then 7 for the remaining fields.
        v = texte.empty() ? 0 : StrToInt(texte);
        RetirerChamp(reste);
    }
    return valeurs;
}

TJoueurBSN LitJoueur(const std::array<std::string, 3>& l) {
    TJoueurBSN j;
    // The first line holds "name,position" after '='; the position is set only when a comma
    // follows the name.
    std::string_view nomPosition = ApresPremier(l[0], '=');
    j.Nom = Couper255(AvantVirgule(nomPosition));
    if (RetirerChamp(nomPosition)) j.Position = Couper255(nomPosition);
    const auto c = ValeursJoueur(l[1]);
    // The seven values of each line map to fields in this fixed order.
    j.Niveau = c[0], j.Age = c[1], j.Abs = c[2], j.PD = c[3], j.PF = c[4], j.Buts = c[5], j.Ancien = c[6];
    const auto p = ValeursJoueur(l[2]);
    j.Matchs = p[0], j.St = p[1], j.GB = p[2], j.LB = p[3], j.DF = p[4], j.MT = p[5], j.AV = p[6];
    // Cleared here so AjusteNiveaux starts with no player marked.
    j.Selectionne = 0;
    return j;
}

// Chaque section remplit le joueur suivant de la liste, jamais au-delà de sa taille.
void LitJoueurs(TLecteurLignes& lecteur, const std::string& nomFichier, TTabJoueurBSN& joueurs) {
    std::size_t suivant = 0;
    std::string ligne;
    // Slots are filled in file order, whatever the section numbers: a "[Joueur_5]" appearing first
    // fills slot 0. Slots left over keep default players, and sections beyond the list size are
    // ignored.
    while (suivant < joueurs.size() && lecteur.Suivante(ligne)) {
        if (!Contient(ligne, kSectionJoueur)) continue;
        std::array<std::string, 3> l;
        // A section header among the last lines of the file, with fewer than three lines after it,
        // is a format error naming that header.
        if (!LireSuivantes(lecteur, l)) throw EFormat(textes_verif::JoueurTronque(nomFichier, ligne));
        joueurs[suivant++] = LitJoueur(l);
    }
}

// Une position ordonnée vide n'est contenue dans aucune position.
bool PositionContient(std::string_view positionEquipe, std::string_view positionOrdonnee) {
    return !positionOrdonnee.empty() && Contient(positionEquipe, positionOrdonnee);
}

// Un point de moins hors de sa position, sauf un libero placé en défense.
bool HorsPosition(const TJoueurBSN& joueur, std::string_view positionOrdonnee) {
    // A player whose position contains "LB" ordered at "DF" is not penalised; a player at "DF,MT"
    // ordered at "MT" is in position.
    if (positionOrdonnee == "DF" && Contient(joueur.Position, "LB")) return false;
    return !PositionContient(joueur.Position, positionOrdonnee);
}

}  // namespace

void LitEquipeVerif(TLignes lignes, const std::string& nomFichier, TEqBSN& entete,
                    TTabJoueurBSN& joueurs) {
    TLecteurLignes lecteur(std::move(lignes));
    TEqBSN lu;
    LitGeneral(lecteur, nomFichier, lu);
    LitClub(lecteur, nomFichier, lu);
    // The counting pass starts after the CLUB lines; Rembobiner makes the filling pass start again
    // from the first line.
    TTabJoueurBSN liste(NombreJoueurs(lecteur, nomFichier));
    lecteur.Rembobiner();
    LitJoueurs(lecteur, nomFichier, liste);
    // The outputs are written only once every step has succeeded, so a throw leaves the caller's
    // header and list as they were.
    entete = std::move(lu);
    joueurs = std::move(liste);
}

std::optional<std::string> AjusteNiveaux(TEqMatch& ordres, TTabJoueurBSN& joueurs,
                                         const TNiveauJoueur& niveau) {
    // Sur une copie : les ordres de l'appelant ne changent qu'à la fin.
    TEqMatch copie = ordres;
    // Places 1 to 11 of the orders are adjusted; place 0 is not touched.
    for (int s = 1; s <= 11; ++s) {
        TJoueurKRX& place = copie.Equipe.Joueurs[static_cast<std::size_t>(s)];
        for (TJoueurBSN& joueur : joueurs) {
            if (joueur.Nom != place.Nom) continue;
            // A name ordered in two places finds its player already marked. Marks set before this
            // return stay on joueurs; only ordres is left unchanged.
            if (joueur.Selectionne) return textes_verif::SelectionMultiple();
            joueur.Selectionne = 1;
            // Computed in 64 bits so the penalty cannot overflow: a level of INT32_MIN out of
            // position falls below the minimum and raises EFormat instead of wrapping.
            std::int64_t n = niveau(joueur);
            if (HorsPosition(joueur, place.Position)) --n;
            if (n < std::numeric_limits<std::int32_t>::min())
                throw EFormat(textes_verif::NiveauHorsLimites(joueur.Nom));
            // A place whose name matches no listed player keeps the level given in the orders.
            place.Niveau = static_cast<std::int32_t>(n);
        }
    }
    ordres = std::move(copie);
    return std::nullopt;
}

TNiveauJoueur NiveauFatigueIni(const TParametres& parametres) {
    // The parameters are captured by reference, so they must outlive the returned function.
    return [&parametres](const TJoueurBSN& j) { return NiveauFatigue(parametres, j); };
}

std::optional<std::string> ChargeVerifLignes(TLignes lignes, const std::string& fichierEquipe,
                                             const TNiveauJoueur& niveau, TEqMatch& ordres, TEqBSN& entete,
                                             TTabJoueurBSN& joueurs) {
    LitEquipeVerif(std::move(lignes), fichierEquipe, entete, joueurs);
    return AjusteNiveaux(ordres, joueurs, niveau);
}

std::optional<std::string> ChargeVerif(const TParametres& parametres, const std::string& fichierEquipe,
                                       TEqMatch& ordres, TEqBSN& entete, TTabJoueurBSN& joueurs) {
    // The file is read first; a read error throws before any output is written.
    return ChargeVerifLignes(LireLignesFichier(fichierEquipe), fichierEquipe, NiveauFatigueIni(parametres), ordres,
                             entete, joueurs);
}

}  // namespace krt
