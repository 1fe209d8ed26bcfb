#pragma once
// Les réponses aux équipes (accusés de réception) préparées à partir de ce que le tableau de
// la journée ou la commande "Vérification" a trouvé : destinataire, état, ordres compris.
#include <string>

#include "config/adresses.h"
#include "mail/courrier.h"
#include "mail/reponses.h"
#include "orders/eqmatch.h"
#include "verify/journee.h"
#include "verify/verifequipe.h"

namespace krt {

// Une ligne du tableau : "Correcte" et "Erreurs" répondent avec les ordres relus et les
// messages de la ligne ; "Sans ordres" envoie un rappel ; des ordres illisibles répondent
// "erreurs" avec l'erreur de lecture. Un fichier équipe introuvable ou illisible n'est pas
// la faute de l'équipe : pas de réponse (refus au bilan). Une adresse inutilisable est refusée.
TEnvoiPrevu PrevoirReponse(const T_Mail& modele, const std::string& journee, const TLigneJournee& ligne);

// Après "Vérification" : les ordres tels que chargés (avant l'ajustement des niveaux) et
// le résultat ; `equipe` vient de la liste d'adresses.
TEnvoiPrevu PrevoirReponseVerification(const T_Mail& modele, const std::string& journee, const TAdresse& equipe,
                                       const TEqMatch& ordres, const TVerification& verification);

}  // namespace krt
