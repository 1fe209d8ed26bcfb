#include "orders/eqmatch.h"

#include <utility>

#include "orders/ordres.h"
#include "team/bsn.h"
#include "texte/champs.h"
#include "texte/cp1252.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt {

namespace {

namespace cle = cles_ordres;

// Lecture dans l'ordre de l'écrivain : une ligne attendue qui manque finit le
// chargement par une erreur qui dit laquelle, jamais par une lecture hors du fichier.
class TLectureOrdres {
public:
    TLectureOrdres(TLignes lignes, const std::string& fichier) : lecteur_(std::move(lignes)), fichier_(fichier) {}

    std::string Suivante(const std::string& attendu) {
        std::string ligne;
        if (!lecteur_.Suivante(ligne)) throw EFormat(MessageOrdresIncomplets(fichier_, attendu));
        return ligne;
    }

    // Première ligne suivante qui contient la clé.
    std::string Chercher(std::string_view c) {
        const std::string attendu = LigneCle(c);
        for (;;) {
            std::string ligne = Suivante(attendu);
            if (Contient(ligne, c)) return ligne;
        }
    }

    static std::string LigneCle(std::string_view c) { return "la ligne \"" + std::string(c) + '"'; }

    // Numéro de la dernière ligne rendue : celle dont les champs sont en cours de lecture.
    std::size_t Position() const { return lecteur_.Position(); }

private:
    TLecteurLignes lecteur_;
    const std::string& fichier_;
};

std::int32_t ChampEntier(std::string_view ligne, int n) { return StrToInt(Champ(ligne, n)); }

// Domicile et motivation n'ont pas de GB ni de LB : ils restent à 0.
std::array<std::int32_t, 5> PointsSansGBLB(std::string_view ligne) {
    return {0, 0, ChampEntier(ligne, 2), ChampEntier(ligne, 3), ChampEntier(ligne, 4)};
}

std::array<std::int32_t, 5> PointsCinqLignes(std::string_view ligne) {
    return {ChampEntier(ligne, 2), ChampEntier(ligne, 3), ChampEntier(ligne, 4), ChampEntier(ligne, 5),
            ChampEntier(ligne, 6)};
}

std::string PourJoueur(std::string quoi, int n) { return quoi + Ansi(" du joueur ") + IntToStr(n); }

void LireJoueur(std::string_view ligne, TJoueurBSN& j) {
    const std::string_view reste = ApresPremier(ligne, '=');
    j.Nom = Couper255(Champ(reste, 1));
    j.Position = Couper255(Champ(reste, 2));
    j.Matchs = j.St = 0;
    j.LB = j.Position == "LB";
    j.DF = j.Position == "DF";
    j.MT = j.Position == "MT";
    j.AV = j.Position == "AV";
    j.Niveau = ChampEntier(reste, 3);
}

int CleLigne(const std::string& position) {
    if (position.empty()) return 6;
    if (position == "GB") return 1;
    if (Contient(position, "LB")) return 2;
    if (Contient(position, "DF")) return 3;
    if (Contient(position, "MT")) return 4;
    return 5;
}

TEqMatch LireOrdres(TLectureOrdres& lecture) {
    TEqMatch rec;
    TEqKRX equipe;
    equipe.Nom = Couper255(std::string_view(lecture.Chercher(cle::NomEquipe)).substr(cle::NomEquipe.size()));
    rec.HJ = Contient(lecture.Chercher(cle::Tactique), "Pas HJ") ? 0 : 1;
    // Les quatre lignes suivantes sont prises à leur place, quelle que soit leur clé.
    rec.AvDomicile = PointsSansGBLB(lecture.Suivante(TLectureOrdres::LigneCle(cle::AvDomicile)));
    rec.JeuDur = PointsCinqLignes(lecture.Suivante(TLectureOrdres::LigneCle(cle::JeuDur)));
    rec.Motivation = PointsSansGBLB(lecture.Suivante(TLectureOrdres::LigneCle(cle::Motivation)));
    rec.Penalty.Nom = Couper255(ApresPremier(lecture.Suivante(TLectureOrdres::LigneCle("Penalty=")), '='));
    for (int n = 1; n <= kJoueursAlignes; ++n) {
        lecture.Suivante(PourJoueur(Ansi("l'en-tête"), n));
        LireJoueur(lecture.Suivante(PourJoueur(TLectureOrdres::LigneCle(cle::Joueur), n)), equipe.Joueurs[n]);
    }
    TriParLigne(equipe);
    rec.Equipe = std::move(equipe);
    return rec;
}

}  // namespace

TEqMatch ChargementEqLignes(TLignes lignes, const std::string& fichier) {
    TLectureOrdres lecture(std::move(lignes), fichier);
    try {
        return LireOrdres(lecture);
    } catch (EConversion& e) {
        e.Situer(fichier, lecture.Position());
        throw;
    }
}

TEqMatch ChargementEq(const std::string& fichier) {
    return ChargementEqLignes(LireLignesFichier(fichier), fichier);
}

void TriParLigne(TEqKRX& equipe) {
    auto& j = equipe.Joueurs;
    for (int i = 1; i <= 18; ++i)
        for (int k = i + 1; k <= 19; ++k)
            if (CleLigne(j[k].Position) < CleLigne(j[i].Position)) std::swap(j[i], j[k]);
}

TRepartition RepartitionPoints(const TEqMatch& eq) {
    TRepartition r;
    for (int n = 1; n <= kJoueursAlignes; ++n) {
        const TJoueurBSN& j = eq.Equipe.Joueurs[n];
        const int l = LigneDePosition(j.Position);
        if (l >= 0) r.SsTotal[l] += j.Niveau;
    }
    // Le jeu dur compte pour moitié au gardien et au libéro (division tronquée vers zéro).
    for (int l : {kGB, kLB}) r.Total[l] = r.SsTotal[l] + eq.JeuDur[l] / kDiviseurJeuDurArriere;
    for (int l : {kDF, kMT, kAV})
        r.Total[l] = r.SsTotal[l] + std::int64_t{eq.JeuDur[l]} + eq.AvDomicile[l] + eq.Motivation[l];
    return r;
}

}  // namespace krt
