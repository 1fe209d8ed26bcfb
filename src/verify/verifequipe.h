#pragma once
// Vérifier une équipe : les règles de composition (regles/composition.h) appliquées à ses
// ordres (VerifEquipe), et VerifierUneEquipe, la vérification complète d'un fichier d'ordres
// déjà chargé contre son fichier équipe. Vérifier la journée : VerifierLaJournee (journee.h).
#include <string>
#include <vector>

#include "config/parametres.h"
#include "orders/chargeverif.h"
#include "orders/eqmatch.h"
#include "team/bsn.h"
#include "texte/lignes.h"

namespace krt {

struct TRapport {
    bool Ok = true;
    std::string Erreurs;  // suite de messages " <...>", dans l'ordre des règles
    // "Equipe correcte", ou "Erreurs présentes" suivi directement des messages.
    std::string Texte() const;
};

// Applique les règles dans leur ordre. Les marques de sélection de `joueurs` sont refaites.
TRapport VerifEquipe(TEqMatch ordres, TEqBSN entete, TTabJoueurBSN& joueurs);

struct TVerification {
    std::vector<std::string> Boites;  // les textes des boîtes de message, dans l'ordre
    bool Ok = false;                  // "Equipe correcte"
    std::string NumeroEquipe;         // "Numero_Equipe=" du fichier équipe (pour lui répondre)
};

// ChargeVerif puis VerifEquipe sur des ordres chargés par ChargementEq : ce que la commande
// "Vérification" montre, boîte par boîte. Les erreurs de chargement sont levées (EKrt).
TVerification VerifierUneEquipe(const TParametres& parametres, TEqMatch ordres, const std::string& fichierEquipe);

// La même vérification sur les lignes déjà lues du fichier équipe (`fichierEquipe` ne sert
// qu'aux messages), les niveaux donnés par `niveau` : le tableau de la journée la partage.
TVerification VerifierUneEquipeLignes(TEqMatch ordres, TLignes lignesEquipe, const std::string& fichierEquipe,
                                      const TNiveauJoueur& niveau);

}  // namespace krt
