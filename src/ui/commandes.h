#pragma once
// Les commandes de la fenêtre principale que chaque sous-système fournit.
// Chacune est appelée à travers le gestionnaire d'erreurs par défaut.
namespace krt {

struct TContexte;

void CommandeEnvoyerOrdres(TContexte& ctx);      // mail/fenetre_envoi.cpp
void CommandeEnvoyerCR(TContexte& ctx);          // mail/fenetre_envoi.cpp
void CommandeRecupOrdres(TContexte& ctx);        // orders/fenetre_ordretot.cpp
void CommandeInfosJournee(TContexte& ctx);       // config/fenetre_tconfig.cpp
void CommandeSaisieEquipeIni(TContexte& ctx);    // team/fenetre_configbsn.cpp
void CommandeModifierEquipe(TContexte& ctx);     // team/fenetre_configbsn.cpp
void CommandeVoirEquipe(TContexte& ctx);         // team/fenetre_affichbsn.cpp
void CommandeSaisieEqMatch(TContexte& ctx);      // orders/fenetre_saisiejbsn.cpp
void CommandeModifierOrdres(TContexte& ctx);     // orders/fenetre_saisiejbsn.cpp
void CommandeVoirEquipeMatch(TContexte& ctx);    // orders/fenetre_visuajournee.cpp
void CommandeVerification(TContexte& ctx);       // verify/fenetre_verification.cpp
void CommandeTableauJournee(TContexte& ctx);     // verify/fenetre_tableaujournee.cpp
void OuvrirConfigMail(TContexte& ctx);           // mail/fenetre_configkrt.cpp (bouton "Mail")

}  // namespace krt
