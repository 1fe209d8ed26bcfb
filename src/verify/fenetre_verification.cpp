#include "verify/fenetre_verification.h"

#include <QString>

#include "config/adresses.h"
#include "config/parametres.h"
#include "mail/envoi.h"
#include "mail/fenetre_envoi.h"
#include "mail/textes.h"
#include "orders/eqmatch.h"
#include "texte/erreurs.h"
#include "ui/codec.h"
#include "ui/contexte.h"
#include "ui/dialogues.h"
#include "ui/ouvrir.h"
#include "verify/accuse.h"
#include "verify/verifequipe.h"

namespace krt {

namespace {

// Après les boîtes de la vérification : proposer la réponse à l'équipe (son adresse vient de
// la liste d'adresses par le numéro du fichier équipe) ; sans adresse, le dire. Un krt.ini
// sans liste d'adresses lisible n'est pas fait pour répondre : rien n'est proposé.
void ProposerReponse(TContexte& ctx, const TEqMatch& ordres, const TVerification& verification) {
    TListeAdresses liste;
    try {
        liste = ListeAdresses(ctx.Parametres);
    } catch (const EFormat&) {
        return;
    }
    const std::optional<TAdresse> equipe = AdresseDuNumero(liste, verification.NumeroEquipe);
    if (!equipe || verification.NumeroEquipe.empty()) {
        ctx.Dialogues.Message(ctx.Principale, VersUnicode(textes_courrier::SansAdresse(verification.NumeroEquipe,
                                                                                       ordres.Equipe.Nom)));
        return;
    }
    const TEnvoiPrevu envoi = PrevoirReponseVerification(CreeMail(ctx.Parametres), JourneeCitee(ctx.Parametres),
                                                         *equipe, ordres, verification);
    if (!envoi.Refus.empty()) {
        ctx.Dialogues.Message(
            ctx.Principale, VersUnicode(textes_courrier::AdresseFausse(equipe->Numero, equipe->Nom, envoi.Refus)));
        return;
    }
    const std::string etat = TexteEtatOrdres(verification.Ok ? TEtatOrdres::Correctes : TEtatOrdres::Erreurs);
    if (!ctx.Dialogues.Confirmer(ctx.Principale,
                                 VersUnicode(textes_courrier::ProposerReponse(equipe->Nom, equipe->Email, etat))))
        return;
    RemettreEtResumer(ctx, {envoi});
}

}  // namespace

// "Vérification" : les ordres d'abord, puis le fichier équipe correspondant ; une erreur de
// chargement finit la commande avant tout rapport (gestionnaire d'erreurs par défaut).
void CommandeVerification(TContexte& ctx) {
    const std::string fichierOrdres = VersAnsi(
        ctx.ChoisirFichier(QStringLiteral("Ouvrir Equipe à vérifier"), QStringLiteral("Ordres (*.ORD)|*.ord")));
    if (fichierOrdres.empty()) return;
    TEqMatch ordres = ChargementEq(fichierOrdres);
    // Les ordres tels que lus, pour la réponse : la vérification ajuste les niveaux.
    const TEqMatch lus = ordres;
    const std::string fichierEquipe = VersAnsi(
        ctx.ChoisirFichier(QStringLiteral("Ouvrir BSN correspondant"), QStringLiteral("Equipe (*.BSN)|*.bsn")));
    if (fichierEquipe.empty()) return;
    const TVerification verification = VerifierUneEquipe(ctx.Parametres, std::move(ordres), fichierEquipe);
    for (const std::string& boite : verification.Boites) ctx.Dialogues.Message(ctx.Principale, VersUnicode(boite));
    ProposerReponse(ctx, lus, verification);
}

}  // namespace krt
