#pragma once
// Remise de messages au client de courrier depuis les fenêtres : une suite de messages
// remis un par un, puis une seule boîte de bilan.
#include <vector>

class QWidget;

#include "mail/reponses.h"

namespace krt {

struct TContexte;

// Commande "Envoyer Ordres" (et son bouton).
void CommandeEnvoyerOrdres(TContexte& ctx);

// Commande "Envoyer CR" : le compte rendu à toutes les adresses.
void CommandeEnvoyerCR(TContexte& ctx);

// Remet chaque message (pièce jointe comprise) par la remise de "Envoyer Ordres", chacun
// dans son propre fichier message, puis montre le bilan ; rend le bilan. Avec [ENVOI] :
// chaque message part par le programme d'envoi, avec une boîte d'avancement annulable
// entre deux messages (la confirmation est celle de l'appelant).
TBilanEnvoi RemettreEtResumer(TContexte& ctx, const std::vector<TEnvoiPrevu>& envois);

// [ENVOI] nomme-t-il un programme ?
bool EnvoiDirect(const TContexte& ctx);

// Avant une suite d'envois directs : le programme d'envoi absent (dit une fois, false),
// puis une seule confirmation « Envoyer 30 messages ? ».
bool ConfirmerEnvoiDirect(TContexte& ctx, QWidget* parent, const std::vector<TEnvoiPrevu>& envois);

}  // namespace krt
