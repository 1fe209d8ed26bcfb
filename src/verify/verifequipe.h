#pragma once
// Les règles de composition (regles/composition.h) appliquées aux ordres d'une équipe
// (VerifEquipe), et la vérification complète d'un fichier d'ordres déjà chargé contre son
// fichier équipe.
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
TVerification VerifierOrdres(const TParametres& parametres, TEqMatch ordres, const std::string& fichierEquipe);

// La même vérification sur les lignes déjà lues du fichier équipe (`fichierEquipe` ne sert
// qu'aux messages), les niveaux donnés par `niveau` : le tableau de la journée la partage.
TVerification VerifierOrdresLignes(TEqMatch ordres, TLignes lignesEquipe, const std::string& fichierEquipe,
                                   const TNiveauJoueur& niveau);

}  // namespace krt
