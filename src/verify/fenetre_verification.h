#pragma once
// La commande "Vérification" : ses boîtes sont ses seules fenêtres.
namespace krt {

struct TContexte;

// Commande "Vérification" (et son bouton).
void CommandeVerification(TContexte& ctx);

}  // namespace krt
