#include "verify/verifequipe.h"

#include <array>
#include <cstdint>
#include <numeric>

#include "orders/chargeverif.h"
#include "regles/messages.h"
#include "regles/textes.h"
#include "texte/fichiers.h"
#include "texte/lignes.h"

namespace krt {

namespace {

// Les sommes et les comparaisons « trois fois » se font sur 64 bits : pas de débordement.
using TSomme = std::int64_t;

TSomme Somme(const std::array<std::int32_t, 5>& points) {
    return std::accumulate(points.begin(), points.end(), TSomme{0});
}

struct TLignes5 {
    std::array<TSomme, 5> Total{};
    std::array<long long, 5> Nombre{};
};

class TVerificateur {
public:
    TVerificateur(const TEqMatch& ordres, const TEqBSN& entete, TTabJoueurBSN& joueurs)
        : ordres_(ordres), entete_(entete), joueurs_(joueurs) {}

    TRapport Executer() {
        for (int l : {kDF, kMT, kAV})
            lignes_.Total[l] = TSomme{ordres_.AvDomicile[l]} + ordres_.Motivation[l] + ordres_.JeuDur[l];
        PointsBonus();
        if (ordres_.Penalty.Nom.empty()) Ajout(CodeErreur::AbsencePenalty);
        for (auto& j : joueurs_) j.Selectionne = 0;
        for (int s = 1; s <= 11; ++s) Place(s);
        Effectifs();
        Balance();
        return rapport_;
    }

private:
    void Ajout(CodeErreur code, long long n = 0) { AjoutErreur(rapport_.Erreurs, rapport_.Ok, n, code); }

    void PointsBonus() {
        const TSomme d = Somme(ordres_.AvDomicile), p = Somme(ordres_.Motivation), j = Somme(ordres_.JeuDur);
        if (p > entete_.PointsMotivation) Ajout(CodeErreur::PMSuperieur);
        if (d > 6 || p > 7 || j > 10) Ajout(CodeErreur::PtsBonus);
    }

    void Place(int s) {
        const TJoueurKRX& place = ordres_.Equipe.Joueurs[static_cast<std::size_t>(s)];
        bool trouve = false;
        for (TJoueurBSN& joueur : joueurs_) {
            if (joueur.Nom != place.Nom) continue;
            trouve = true;
            if (joueur.Selectionne) Ajout(CodeErreur::DejaSelectionne, s);
            if (joueur.Abs > 0) Ajout(CodeErreur::Indisponible, s);
            PositionOrdonnee(joueur, place, s);
            joueur.Selectionne = 1;
        }
        if (!trouve) Ajout(CodeErreur::Inconnu, s);
    }

    void PositionOrdonnee(const TJoueurBSN& joueur, const TJoueurKRX& place, int s) {
        const std::string& p = place.Position;
        if (p == "GB") {
            if (Contient(joueur.Position, "GB"))
                ++lignes_.Nombre[kGB];
            else
                Ajout(CodeErreur::NonGB, s);
        } else if (p == "LB") {
            if (Contient(joueur.Position, "LB")) {
                if (ordres_.HJ != 0) Ajout(CodeErreur::LBTactiqueHJ);
                ++lignes_.Nombre[kLB];
            } else {
                Ajout(CodeErreur::NonLB, s);
            }
        } else if (p == "DF" || p == "MT" || p == "AV") {
            const int l = p == "DF" ? kDF : p == "MT" ? kMT : kAV;
            lignes_.Total[l] += place.Niveau;
            ++lignes_.Nombre[l];
        } else {
            Ajout(CodeErreur::PositionIndefinie, s);
        }
    }

    void Effectifs() {
        const auto& n = lignes_.Nombre;
        if (n[kGB] != 1) Ajout(CodeErreur::NombreGB, n[kGB]);
        if (n[kLB] > 1) Ajout(CodeErreur::NombreLB, n[kLB]);
        if (n[kDF] < 2) Ajout(CodeErreur::NombreDF, n[kDF]);
        if (n[kMT] < 2) Ajout(CodeErreur::NombreMT, n[kMT]);
        if (n[kAV] < 2) Ajout(CodeErreur::NombreAV, n[kAV]);
    }

    // Aucune ligne plus de trois fois plus forte qu'une autre ; trois fois exactement passe.
    void Balance() {
        const auto& t = lignes_.Total;
        const int lignes[] = {kDF, kMT, kAV};
        for (int a : lignes)
            for (int b : lignes)
                if (a != b && 3 * t[b] < t[a]) {
                    Ajout(CodeErreur::Balance);
                    return;
                }
    }

    const TEqMatch& ordres_;
    const TEqBSN& entete_;
    TTabJoueurBSN& joueurs_;
    TLignes5 lignes_;
    TRapport rapport_;
};

}  // namespace

std::string TRapport::Texte() const {
    return Ok ? textes_verif::EquipeCorrecte() : textes_verif::ErreursPresentes() + Erreurs;
}

TRapport VerifEquipe(TEqMatch ordres, TEqBSN entete, TTabJoueurBSN& joueurs) {
    return TVerificateur(ordres, entete, joueurs).Executer();
}

TVerification VerifierOrdresLignes(TEqMatch ordres, TLignes lignesEquipe, const std::string& fichierEquipe,
                                   const TNiveauJoueur& niveau) {
    TVerification resultat;
    TEqBSN entete;
    TTabJoueurBSN joueurs;
    if (auto avis = ChargeVerifLignes(std::move(lignesEquipe), fichierEquipe, niveau, ordres, entete, joueurs))
        resultat.Boites.push_back(std::move(*avis));
    resultat.NumeroEquipe = entete.NumeroEquipe;
    const TRapport rapport = VerifEquipe(std::move(ordres), std::move(entete), joueurs);
    resultat.Boites.push_back(rapport.Texte());
    resultat.Ok = rapport.Ok;
    return resultat;
}

TVerification VerifierOrdres(const TParametres& parametres, TEqMatch ordres, const std::string& fichierEquipe) {
    return VerifierOrdresLignes(std::move(ordres), LireLignesFichier(fichierEquipe), fichierEquipe,
                                NiveauFatigueIni(parametres));
}

}  // namespace krt
