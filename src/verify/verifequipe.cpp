/*
 * Checks one team's orders against its team file. Composition flattens the loaded orders, header
 * and players into a TComposition, ControlerComposition applies kReglesVerification, and the
 * chosen flags are written back into the players. VerifierUneEquipeLignes loads through
 * ChargeVerifLignes and gathers the message boxes in display order: any loading notice first, then
 * the report. VerifierUneEquipe reads the file's lines and the fatigue levels from the parameters
 * before running the same path.
 */
#include "verify/verifequipe.h"

#include <array>
#include <cstdint>

#include "orders/chargeverif.h"
#include "regles/composition.h"
#include "regles/textes.h"
#include "texte/fichiers.h"
#include "texte/lignes.h"

namespace krt {

namespace {

TPointsLignes Points64(const std::array<std::int32_t, 5>& points) {
    TPointsLignes p{};
    // The loop copies element by element over p.size() entries.
    for (std::size_t l = 0; l < p.size(); ++l) p[l] = points[l];
    return p;
}

// Les ordres et l'effectif en valeurs simples pour les règles de composition.
TComposition Composition(const TEqMatch& ordres, const TEqBSN& entete, const TTabJoueurBSN& joueurs) {
    TComposition c;
    // Lined-up places are read from index 1 to kJoueursAlignes, so entry 0 of Joueurs is not used.
    for (int s = 1; s <= kJoueursAlignes; ++s) {
        const TJoueurBSN& place = ordres.Equipe.Joueurs[static_cast<std::size_t>(s)];
        c.Places.push_back({place.Nom, place.Position, place.Niveau});
    }
    // Effectif keeps the order of joueurs, which lets the flags in bilan.Choisis be written back
    // by index below.
    for (const TJoueurBSN& j : joueurs) c.Effectif.push_back({j.Nom, j.Position, j.Abs > 0});
    c.JeuDur = Points64(ordres.JeuDur);
    c.Domicile = Points64(ordres.AvDomicile);
    c.Motivation = Points64(ordres.Motivation);
    c.HorsJeu = ordres.HJ != 0;
    c.Tireur = ordres.Penalty.Nom;
    c.PointsMotivation = entete.PointsMotivation;
    return c;
}

}  // namespace

std::string TRapport::Texte() const {
    return Ok ? textes_verif::EquipeCorrecte() : textes_verif::ErreursPresentes() + Erreurs;
}

TRapport VerifEquipe(TEqMatch ordres, TEqBSN entete, TTabJoueurBSN& joueurs) {
    const TBilanComposition bilan =
        ControlerComposition(Composition(ordres, entete, joueurs), kReglesVerification);
    // Every player's mark is rewritten, set to 1 or 0, so marks from an earlier run do not
    // survive.
    for (std::size_t i = 0; i < joueurs.size(); ++i) joueurs[i].Selectionne = bilan.Choisis[i] ? 1 : 0;
    TRapport rapport;
    rapport.Ok = bilan.Ok;
    rapport.Erreurs = bilan.Erreurs;
    return rapport;
}

TVerification VerifierUneEquipeLignes(TEqMatch ordres, TLignes lignesEquipe, const std::string& fichierEquipe,
                                      const TNiveauJoueur& niveau) {
    TVerification resultat;
    TEqBSN entete;
    TTabJoueurBSN joueurs;
    // A loading notice, when there is one, becomes the first box, ahead of the report.
    if (auto avis = ChargeVerifLignes(std::move(lignesEquipe), fichierEquipe, niveau, ordres, entete, joueurs))
        resultat.Boites.push_back(std::move(*avis));
    // The team number is copied before entete is moved into VerifEquipe.
    resultat.NumeroEquipe = entete.NumeroEquipe;
    const TRapport rapport = VerifEquipe(std::move(ordres), std::move(entete), joueurs);
    resultat.Boites.push_back(rapport.Texte());
    resultat.Ok = rapport.Ok;
    return resultat;
}

TVerification VerifierUneEquipe(const TParametres& parametres, TEqMatch ordres, const std::string& fichierEquipe) {
    return VerifierUneEquipeLignes(std::move(ordres), LireLignesFichier(fichierEquipe), fichierEquipe,
                                   NiveauFatigueIni(parametres));
}

}  // namespace krt
