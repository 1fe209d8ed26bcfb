#pragma once
// L'envoi d'un fichier d'ordres au client de courrier, sans fenêtre à lui.
namespace krt {

struct TContexte;

// Commande "Envoyer Ordres" (et son bouton).
void CommandeEnvoyerOrdres(TContexte& ctx);

}  // namespace krt
