#include "ui/commandes.h"
#include "ui/contexte.h"
#include "ui/dialogues.h"

// Provisoire : la fenêtre arrive avec son sous-système.
namespace krt {
void CommandeSaisieEqMatch(TContexte& ctx) { ctx.Dialogues.Message(ctx.Principale, QStringLiteral("Commande pas encore disponible")); }
void CommandeModifierOrdres(TContexte& ctx) { ctx.Dialogues.Message(ctx.Principale, QStringLiteral("Commande pas encore disponible")); }
}  // namespace krt
