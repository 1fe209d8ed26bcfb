#pragma once
// Remise de messages au client de courrier depuis les fenêtres : une suite de messages
// remis un par un, puis une seule boîte de bilan.
#include <vector>

#include "mail/reponses.h"

namespace krt {

struct TContexte;

// Commande "Envoyer Ordres" (et son bouton).
void CommandeEnvoyerOrdres(TContexte& ctx);

// Commande "Envoyer CR" : le compte rendu à toutes les adresses.
void CommandeEnvoyerCR(TContexte& ctx);

// Remet chaque message (pièce jointe comprise) par la remise de "Envoyer Ordres", chacun
// dans son propre fichier message, puis montre le bilan ; rend le bilan.
TBilanEnvoi RemettreEtResumer(TContexte& ctx, const std::vector<TEnvoiPrevu>& envois);

}  // namespace krt
