/*
 * Puts into a side's orders each lined-up player's level from the team file, one point lower when
 * the player is out of position. ChargeVerif reads the file's lines, and ChargeVerifLignes parses
 * the roster with LitEquipeVerif before AjusteNiveaux matches the players by name. A player named
 * in two places gives a message instead; no message means success.
 */
#include "orders/chargeverif.h"

#include <limits>

#include "regles/composition.h"
#include "regles/fatigue.h"
#include "regles/textes.h"
#include "team/lectureverif.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt {

// Each roster player whose name matches slot s is marked Selectionne, so a second slot naming him
// returns SelectionMultiple. Marks already set in joueurs stay, even then. A slot that matches no
// roster player keeps the level read from the orders.
std::optional<std::string> AjusteNiveaux(TEqMatch& ordres, TTabJoueurBSN& joueurs, const TNiveauJoueur& niveau) {
    // Sur une copie : les ordres de l'appelant ne changent qu'à la fin.
    TEqMatch copie = ordres;
    for (int s = 1; s <= kJoueursAlignes; ++s) {
        TJoueurBSN& place = copie.Equipe.Joueurs[static_cast<std::size_t>(s)];
        for (TJoueurBSN& joueur : joueurs) {
            if (joueur.Nom != place.Nom) continue;
            if (joueur.Selectionne) return textes_verif::SelectionMultiple();
            joueur.Selectionne = 1;
            // Computed on 64 bits so that taking one point off cannot wrap. A level of INT32_MIN
            // out of position gives INT32_MIN - 1, which throws.
            std::int64_t n = niveau(joueur);
            if (PerdUnPointHorsPoste(joueur.Position, place.Position, kReglesVerification.HorsPoste)) --n;
            if (n < std::numeric_limits<std::int32_t>::min())
                throw EFormat(textes_verif::NiveauHorsLimites(joueur.Nom));
            place.Niveau = static_cast<std::int32_t>(n);
        }
    }
    // Only reached when no player was chosen twice.
    ordres = std::move(copie);
    return std::nullopt;
}

TNiveauJoueur NiveauFatigueIni(const TParametres& parametres) {
    // The function keeps a reference to parametres, which must outlive it.
    return [&parametres](const TJoueurBSN& j) { return NiveauFatigue(parametres, j); };
}

std::optional<std::string> ChargeVerifLignes(TLignes lignes, const std::string& fichierEquipe,
                                             const TNiveauJoueur& niveau, TEqMatch& ordres, TEqBSN& entete,
                                             TTabJoueurBSN& joueurs) {
    // Errors from reading the roster propagate; the orders are not touched then.
    LitEquipeVerif(std::move(lignes), fichierEquipe, entete, joueurs);
    return AjusteNiveaux(ordres, joueurs, niveau);
}

std::optional<std::string> ChargeVerif(const TParametres& parametres, const std::string& fichierEquipe,
                                       TEqMatch& ordres, TEqBSN& entete, TTabJoueurBSN& joueurs) {
    // fichierEquipe is both the file read and the name used in messages.
    return ChargeVerifLignes(LireLignesFichier(fichierEquipe), fichierEquipe, NiveauFatigueIni(parametres), ordres,
                             entete, joueurs);
}

}  // namespace krt
