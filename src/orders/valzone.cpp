#include "orders/valzone.h"

#include <string_view>

#include "config/parametres.h"
#include "orders/chargeverif.h"
#include "regles/composition.h"
#include "regles/fatigue.h"
#include "texte/cp1252.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "texte/lignes.h"

namespace krt {
namespace {

// Le calcul garde les niveaux en texte, comme les cellules "Niv." : un niveau recalculé
// hors des entiers de 32 bits, ou un niveau tapé qui n'est pas un entier, arrête le calcul
// quand sa place est comptée.
class TCalcul {
public:
    TCalcul(const TSaisieValeurs& saisie, const TEqBSN& equipe, const TTabJoueurBSN& joueurs,
            const TNiveauJoueur& niveau, TResultatValeurs& r)
        : s_(saisie), equipe_(equipe), joueurs_(joueurs), niveau_(niveau), r_(r) {}

    void Executer() {
        RecalculerNiveaux();
        const TBilanComposition bilan = ControlerComposition(Composition(), kReglesSaisie);
        const TPointsLignes& t = bilan.Totaux;
        r_.Total = Ansi("GB : ") + IntToStr(t[kGB]) + " - LB : " + IntToStr(t[kLB]) +
                   " - DF : " + IntToStr(t[kDF]) + " - MT : " + IntToStr(t[kMT]) + " - AV : " + IntToStr(t[kAV]);
        r_.Erreurs = bilan.Erreurs;
        r_.Label7 = LegendePoints(kSigleMotivation, MotivationUtilisable(equipe_.PointsMotivation));
    }

private:
    // Chaque joueur de ce nom réécrit le niveau ; le dernier décide.
    void RecalculerNiveaux() {
        for (std::size_t r = 0; r < static_cast<std::size_t>(kRangeesSelection); ++r) {
            const TRangeeSaisie& rangee = s_.Rangees[r];
            for (const TJoueurBSN& j : joueurs_) {
                if (j.Nom != rangee.Nom) continue;
                std::int64_t l = niveau_(j);
                if (PerdUnPointHorsPoste(j.Position, rangee.Pos, kReglesSaisie.HorsPoste)) l = l - 1;
                r_.Niveaux[r] = IntToStr(l);
            }
        }
    }

    static std::int64_t Point(const std::array<std::string, 5>& cases, int l) {
        return StrToInt(cases[static_cast<std::size_t>(l)]);
    }

    // Les textes sont convertis dans l'ordre où le calcul les lit : la première case
    // incorrecte est celle que nomme l'arrêt. Domicile n'est lu qu'à domicile.
    TComposition Composition() const {
        TComposition c;
        for (std::size_t r = 0; r < static_cast<std::size_t>(kRangeesSelection); ++r) {
            const TRangeeSaisie& rangee = s_.Rangees[r];
            const bool comptee = LigneDePosition(rangee.Pos) >= 0;
            c.Places.push_back({rangee.Nom, rangee.Pos, comptee ? StrToInt(r_.Niveaux[r]) : 0});
        }
        for (const TJoueurBSN& j : joueurs_) c.Effectif.push_back({j.Nom, j.Position, j.Abs > 0});
        c.JeuDur[kGB] = Point(s_.JeuDur, kGB);
        if (!s_.HorsJeu) c.JeuDur[kLB] = Point(s_.JeuDur, kLB);
        if (s_.Domicile)
            for (int l : {kDF, kMT, kAV}) c.Domicile[static_cast<std::size_t>(l)] = Point(s_.AvDomicile, l);
        for (int l : {kLB, kDF, kMT, kAV}) c.JeuDur[static_cast<std::size_t>(l)] = Point(s_.JeuDur, l);
        for (int l : {kDF, kMT, kAV}) c.Motivation[static_cast<std::size_t>(l)] = Point(s_.Motivation, l);
        c.ADomicile = s_.Domicile;
        c.HorsJeu = s_.HorsJeu;
        c.Tireur = s_.Penalty;
        c.PointsMotivation = equipe_.PointsMotivation;
        return c;
    }

    const TSaisieValeurs& s_;
    const TEqBSN& equipe_;
    const TTabJoueurBSN& joueurs_;
    const TNiveauJoueur& niveau_;
    TResultatValeurs& r_;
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
