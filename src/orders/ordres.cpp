/*
 * Turns a TOrdres into the lines of an orders file, writes them, and reads such lines back into a
 * TOrdresRelus for the entry window. Writing rejects any value that contains a line break, because
 * it would shift every later line. Each points line is built as its key, then a total, then every
 * value. Reading tests every line against every key. A "[Joueur_n]" header selects a row, and the
 * next "joueur=" line fills that row.
 */
#include "orders/ordres.h"

#include <cstdint>

#include "config/version.h"
#include "texte/champs.h"
#include "texte/cp1252.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt {

namespace {

namespace cle = cles_ordres;

// Les textes du fichier d'ordres et de ses messages, en un seul endroit.
std::string TexteCommentaire() { return Ansi("#Fichier créé via KRT-Arbitre - "); }
std::string TexteJournee() { return Ansi("Journée="); }
std::string TexteErreursFichier() { return Ansi("Erreurs dans le fichier ordres!"); }
std::string TexteRetourLigne() {
    return Ansi("Fichier ordres non écrit : un texte contient un retour à la ligne");
}

// Un retour à la ligne dans une valeur décalerait toutes les lignes suivantes.
void RefuserRetourLigne(std::string_view texte) {
    if (ContientFinDeLigne(texte)) throw EFormat(TexteRetourLigne());
}

template <std::size_t N>
std::string LignePoints(std::string_view cle, const std::array<std::string, N>& valeurs) {
    // Somme sur 64 bits : aucune valeur entière ne peut la faire déborder.
    std::int64_t total = 0;
    // The total is summed before any line-break check, so a value that is not an integer raises
    // EConversion first.
    for (const auto& v : valeurs) total += StrToInt(v);
    // For example, Jeu_dur values "1","2","0","0","3" give "Jeu_dur=6,1,2,0,0,3".
    std::string ligne = std::string(cle) + IntToStr(total);
    for (const auto& v : valeurs) {
        RefuserRetourLigne(v);
        ligne += ',' + v;
    }
    return ligne;
}

std::string ValeurTerrain(int choix) {
    if (choix == kDomicile) return "Domicile";
    if (choix == kExterieur) return "Exterieur";
    return {};
}

std::string ValeurTactique(int choix) {
    if (choix == kHorsJeu) return "HJ";
    if (choix == kSansHorsJeu) return "Pas HJ";
    return {};
}

// Ce qui suit le premier "=" (toute la ligne sans "=").
std::string ApresEgal(std::string_view ligne) { return std::string(ApresPremier(ligne, '=')); }

template <std::size_t N>
std::array<std::string, N> ChampsDepuis2(std::string_view ligne) {
    std::array<std::string, N> valeurs;
    // Starts at field 2 to skip the key-and-total field that LignePoints writes first, so for
    // "Av_domicile=3,1,1,1" it yields 1, 1, 1.
    for (std::size_t i = 0; i < N; ++i) valeurs[i] = std::string(Champ(ligne, static_cast<int>(i) + 2));
    return valeurs;
}

// Numéro de "[Joueur_n]" : entre le premier "_" et le premier "]" de la ligne.
std::int32_t NumeroEntete(std::string_view ligne) {
    const std::size_t souligne = ligne.find('_');
    const std::size_t crochet = ligne.find(']');
    // This also throws when the "]" comes before the "_", as in "[Joueur]_".
    if (crochet == std::string_view::npos || crochet < souligne) throw EConversion(MessageConversion(""));
    return StrToInt(ligne.substr(souligne + 1, crochet - souligne - 1));
}

}  // namespace

TFichierOrdres LignesOrdres(const TOrdres& o, const TParametres& p) {
    // All shared texts are checked before a single line is built, so a refused text leaves nothing
    // half-made.
    for (const std::string* t : {&o.NomEquipe, &o.NumeroEquipe, &o.Penalty, &p.Championnat, &p.NumJournee})
        RefuserRetourLigne(*t);
    TFichierOrdres f;
    TLignes& l = f.Lignes;
    // 13 general and match lines, plus two lines for each of the 11 players, make 35.
    l.reserve(35);
    l.push_back(TexteCommentaire() + kVersion);
    l.push_back("[GENERAL]");
    l.push_back("Nom_Champ=" + p.Championnat);
    l.push_back(std::string(cle::NomEquipe) + o.NomEquipe);
    l.push_back("Numero_Equipe=" + o.NumeroEquipe);
    l.push_back(TexteJournee() + p.NumJournee);
    l.push_back("[MATCH]");
    l.push_back(std::string(cle::Terrain) + ValeurTerrain(o.Terrain));
    l.push_back(std::string(cle::Tactique) + ValeurTactique(o.Style));
    l.push_back(LignePoints(cle::AvDomicile, o.Domicile));
    l.push_back(LignePoints(cle::JeuDur, o.JeuDur));
    l.push_back(LignePoints(cle::Motivation, o.Motivation));
    // The Penalty key has no "=" of its own, unlike the other keys, so it is added here.
    l.push_back(std::string(cle::Penalty) + '=' + o.Penalty);
    for (std::size_t n = 0; n < o.Joueurs.size(); ++n) {
        const TJoueurOrdre& j = o.Joueurs[n];
        for (const std::string* t : {&j.Nom, &j.Pos, &j.Niv}) RefuserRetourLigne(*t);
        l.push_back(std::string(cle::EnteteJoueur) + IntToStr(static_cast<std::int64_t>(n) + 1) + ']');
        l.push_back(std::string(cle::Joueur) + j.Nom + ',' + j.Pos + ',' + j.Niv);
    }
    // The lines are still complete, with an empty value after the key; only the warning marks the
    // missing choice.
    if (ValeurTerrain(o.Terrain).empty() || ValeurTactique(o.Style).empty())
        f.Avertissement = TexteErreursFichier();
    return f;
}

std::string EcrireOrdres(const std::string& fichier, const TOrdres& ordres, const TParametres& p) {
    TFichierOrdres f = LignesOrdres(ordres, p);
    EcrireLignesFichier(fichier, f.Lignes);
    return f.Avertissement;
}

TOrdresRelus RelireOrdres(const TLignes& lignes) {
    TOrdresRelus r;
    // Ligne courante de la sélection (0 à 10) ; la taille du tableau : aucune. Un entier plutôt
    // qu'un optional, que GCC 12 optimisé croit à tort lu sans valeur.
    const std::size_t aucune = r.Joueurs.size();
    // Starting at "aucune" means a "joueur=" line that comes before any header is ignored.
    std::size_t rangee = aucune;
    for (const std::string& ligne : lignes) {
        // The match is on a substring, so any terrain line without "Domicile" reads as away.
        if (Contient(ligne, cle::Terrain)) r.Terrain = Contient(ligne, "Domicile") ? kDomicile : kExterieur;
        if (Contient(ligne, cle::Tactique)) r.Style = Contient(ligne, "Pas") ? kSansHorsJeu : kHorsJeu;
        if (Contient(ligne, cle::AvDomicile)) r.Domicile = ChampsDepuis2<3>(ligne);
        if (Contient(ligne, cle::JeuDur)) r.JeuDur = ChampsDepuis2<5>(ligne);
        if (Contient(ligne, cle::Motivation)) r.Motivation = ChampsDepuis2<3>(ligne);
        if (Contient(ligne, cle::Penalty)) r.Penalty = ApresEgal(ligne);
        if (Contient(ligne, cle::EnteteJoueur)) {
            // Un numéro hors de la sélection ne désigne aucune ligne : sa paire est ignorée.
            const std::int32_t n = NumeroEntete(ligne);
            // An out-of-range number also clears the row chosen by an earlier header, so a stale
            // row is never overwritten.
            rangee = n >= 1 && n <= kJoueursAlignes ? static_cast<std::size_t>(n - 1) : aucune;
        }
        // The key is lowercase and the search is case-sensitive, so a "[Joueur_n]" header line
        // never matches here.
        if (Contient(ligne, cle::Joueur) && rangee < aucune) {
            const std::string reste = ApresEgal(ligne);
            // The level takes the rest of the text from field 3, so any extra commas stay inside
            // Niv.
            r.Joueurs[rangee] = TJoueurOrdre{std::string(Champ(reste, 1)), std::string(Champ(reste, 2)),
                                             std::string(ResteDepuisChamp(reste, 3))};
        }
    }
    return r;
}

TOrdresRelus RelireOrdresFichier(const std::string& fichier) {
    return DansFichier(fichier, [&] { return RelireOrdres(LireLignesFichier(fichier)); });
}

std::string MessageOrdresIncomplets(const std::string& fichier, std::string_view manque) {
    return Ansi("Fichier ordres incomplet : ") + fichier + Ansi(" - il manque ") + std::string(manque);
}

}  // namespace krt
