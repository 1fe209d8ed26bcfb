#include "verify/fenetre_verification.h"

#include <QString>

#include "config/parametres.h"
#include "orders/eqmatch.h"
#include "ui/codec.h"
#include "ui/contexte.h"
#include "ui/dialogues.h"
#include "ui/ouvrir.h"
#include "verify/verifequipe.h"

namespace krt {

// "Vérification" : les ordres d'abord, puis le fichier équipe correspondant ; une erreur de
// chargement finit la commande avant tout rapport (gestionnaire d'erreurs par défaut).
void CommandeVerification(TContexte& ctx) {
    const std::string fichierOrdres = VersAnsi(
        ctx.ChoisirFichier(QStringLiteral("Ouvrir Equipe à vérifier"), QStringLiteral("Ordres (*.ORD)|*.ord")));
    if (fichierOrdres.empty()) return;
    TEqMatch ordres = ChargementEq(fichierOrdres);
    const std::string fichierEquipe = VersAnsi(
        ctx.ChoisirFichier(QStringLiteral("Ouvrir BSN correspondant"), QStringLiteral("Equipe (*.BSN)|*.bsn")));
    if (fichierEquipe.empty()) return;
    const TVerification verification = VerifierOrdres(ctx.Parametres, std::move(ordres), fichierEquipe);
    for (const std::string& boite : verification.Boites) ctx.Dialogues.Message(ctx.Principale, VersUnicode(boite));
}

}  // namespace krt
