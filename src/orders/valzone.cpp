#include "orders/valzone.h"

#include <string_view>

#include "config/parametres.h"
#include "orders/chargeverif.h"
#include "regles/fatigue.h"
#include "regles/messages.h"
#include "texte/cp1252.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "texte/lignes.h"

namespace krt {
namespace {

constexpr std::array<std::string_view, 5> kCodesLignes{"GB", "LB", "DF", "MT", "AV"};

// Ligne de jeu d'une position saisie (comparée en entier), ou -1.
int LigneDePosition(std::string_view pos) {
    for (int l = 0; l < 5; ++l)
        if (pos == kCodesLignes[static_cast<std::size_t>(l)]) return l;
    return -1;
}

class TCalcul {
public:
    TCalcul(const TSaisieValeurs& saisie, const TEqBSN& equipe, const TTabJoueurBSN& joueurs,
            const TNiveauJoueur& niveau, TResultatValeurs& r)
        : s_(saisie), equipe_(equipe), joueurs_(joueurs), niveau_(niveau), r_(r) {}

    void Executer() {
        RecalculerNiveaux();
        ChercherDoublons();
        CompterLignes();
        ControlerNombres();
        AjouterPoints();
        r_.Total = Ansi("GB : ") + IntToStr(S_[kGB]) + " - LB : " + IntToStr(S_[kLB]) +
                   " - DF : " + IntToStr(S_[kDF]) + " - MT : " + IntToStr(S_[kMT]) +
                   " - AV : " + IntToStr(S_[kAV]);
        r_.Erreurs = E_;
        r_.Label7 = legende_;
    }

private:
    void Ajout(std::int32_t n, CodeErreur code) { AjoutErreur(E_, ok_, n, code); }

    // Chaque joueur de ce nom réécrit le niveau ; le dernier décide.
    void RecalculerNiveaux() {
        for (int r = 0; r < kRangeesSelection; ++r) {
            const TRangeeSaisie& rangee = s_.Rangees[static_cast<std::size_t>(r)];
            bool trouve = false;
            for (const TJoueurBSN& j : joueurs_) {
                if (j.Nom != rangee.Nom) continue;
                trouve = true;
                // Un absent tapé par son nom : refusé comme à la vérification.
                if (j.Abs > 0) Ajout(r + 1, CodeErreur::Indisponible);
                if (rangee.Pos == "GB" && !Contient(j.Position, "GB")) Ajout(r + 1, CodeErreur::NonGB);
                if (rangee.Pos == "LB" && !Contient(j.Position, "LB")) Ajout(r + 1, CodeErreur::NonLB);
                std::int64_t l = niveau_(j);
                // Une position vide n'est jamais contenue.
                if (rangee.Pos.empty() || !Contient(j.Position, rangee.Pos)) l = l - 1;
                r_.Niveaux[static_cast<std::size_t>(r)] = IntToStr(l);
            }
            if (!trouve) Ajout(r + 1, CodeErreur::Inconnu);
        }
    }

    void ChercherDoublons() {
        for (int i = 0; i < kRangeesSelection - 1; ++i)
            for (int j = i + 1; j < kRangeesSelection; ++j)
                if (s_.Rangees[static_cast<std::size_t>(i)].Nom == s_.Rangees[static_cast<std::size_t>(j)].Nom)
                    Ajout(j + 1, CodeErreur::DejaSelectionne);
    }

    void CompterLignes() {
        for (int r = 0; r < kRangeesSelection; ++r) {
            const int l = LigneDePosition(s_.Rangees[static_cast<std::size_t>(r)].Pos);
            if (l < 0) {
                Ajout(r + 1, CodeErreur::PositionIndefinie);
                continue;
            }
            S_[l] += StrToInt(r_.Niveaux[static_cast<std::size_t>(r)]);
            ++N_[l];
            if (l == kLB && s_.HorsJeu) Ajout(0, CodeErreur::LBTactiqueHJ);
        }
    }

    void ControlerNombres() {
        if (N_[kGB] != 1) Ajout(N_[kGB], CodeErreur::NombreGB);
        if (N_[kLB] > 1) Ajout(N_[kLB], CodeErreur::NombreLB);
        if (N_[kDF] < 2) Ajout(N_[kDF], CodeErreur::NombreDF);
        if (N_[kMT] < 2) Ajout(N_[kMT], CodeErreur::NombreMT);
        if (N_[kAV] < 2) Ajout(N_[kAV], CodeErreur::NombreAV);
    }

    static std::int64_t Point(const std::array<std::string, 5>& cases, int l) {
        return StrToInt(cases[static_cast<std::size_t>(l)]);
    }

    void AjouterPoints() {
        // Le jeu dur compte à moitié pour GB et LB, et se perd pour LB sous le hors-jeu.
        S_[kGB] += Point(s_.JeuDur, kGB) / 2;
        if (!s_.HorsJeu)
            S_[kLB] += Point(s_.JeuDur, kLB) / 2;
        else
            S_[kLB] = 0;
        std::int64_t h = 0;
        if (s_.Domicile) {
            for (int l = kDF; l <= kAV; ++l) {
                const std::int64_t p = Point(s_.AvDomicile, l);
                S_[l] += p;
                h += p;
            }
        }
        std::int64_t j = 0;
        for (int l = kGB; l <= kAV; ++l) j += Point(s_.JeuDur, l);
        std::int64_t m = 0;
        for (int l = kDF; l <= kAV; ++l) m += Point(s_.Motivation, l);
        const std::int64_t pm = equipe_.PointsMotivation;
        if (j > 10) Ajout(0, CodeErreur::JDEnTrop);
        if (h > 6) Ajout(0, CodeErreur::DomicileEnTrop);
        if (m > 7 || m > pm) Ajout(0, CodeErreur::PMSuperieur);
        legende_ = pm > 7 ? std::string("PM (7)") : "PM (" + IntToStr(pm) + ")";
        for (int l = kDF; l <= kAV; ++l) S_[l] += Point(s_.JeuDur, l) + Point(s_.Motivation, l);
        if (Desequilibre()) Ajout(0, CodeErreur::Balance);
        if (s_.Penalty.empty()) Ajout(0, CodeErreur::AbsencePenalty);
    }

    // Aucune des lignes DF, MT, AV ne dépasse le triple d'une autre.
    bool Desequilibre() const {
        for (int a = kDF; a <= kAV; ++a)
            for (int b = kDF; b <= kAV; ++b)
                if (a != b && S_[a] > 3 * S_[b]) return true;
        return false;
    }

    const TSaisieValeurs& s_;
    const TEqBSN& equipe_;
    const TTabJoueurBSN& joueurs_;
    const TNiveauJoueur& niveau_;
    TResultatValeurs& r_;
    std::array<std::int64_t, 5> S_{};
    std::array<std::int32_t, 5> N_{};
    std::string E_;
    bool ok_ = true;
    std::string legende_;
};

TResultatValeurs ResultatInitial(const TSaisieValeurs& saisie) {
    TResultatValeurs r;
    for (std::size_t i = 0; i < r.Niveaux.size(); ++i) r.Niveaux[i] = saisie.Rangees[i].Niv;
    return r;
}

}  // namespace

TResultatValeurs CalculValeurs(const TSaisieValeurs& saisie, const TEqBSN& equipe, const TTabJoueurBSN& joueurs,
                               const TNiveauJoueur& niveau) {
    TResultatValeurs r = ResultatInitial(saisie);
    try {
        TCalcul(saisie, equipe, joueurs, niveau, r).Executer();
    } catch (const EKrt& e) {
        // Le calcul s'arrête : ni total ni erreurs, la légende reste ; les niveaux déjà réécrits restent.
        r.Total.clear();
        r.Erreurs.clear();
        r.Label7.reset();
        r.Arret = e.what();
    }
    return r;
}

TResultatValeurs Valeurs(const TParametres& parametres, const TSaisieValeurs& saisie) {
    // Les ordres donnés au chargement sont vides : ils ne servent pas ici, ni l'avis
    // de joueur choisi deux fois qui ne peut concerner qu'eux.
    TEqMatch ordres;
    TEqBSN equipe;
    TTabJoueurBSN joueurs;
    try {
        (void)ChargeVerif(parametres, saisie.FichierEquipe, ordres, equipe, joueurs);
    } catch (const EKrt& e) {
        TResultatValeurs r = ResultatInitial(saisie);
        r.Arret = e.what();
        r.FichierArret = e.Fichier();
        r.LigneArret = e.Ligne();
        return r;
    }
    return CalculValeurs(saisie, equipe, joueurs,
                         [&parametres](const TJoueurBSN& j) { return NiveauFatigue(parametres, j); });
}

}  // namespace krt
