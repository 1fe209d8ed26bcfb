#include "verify/accuse.h"

#include <set>

#include "mail/textes.h"
#include "orders/fiche.h"
#include "orders/historique.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"
#include "texte/lignes.h"
#include "verify/reconduite.h"

namespace krt {

namespace {

TEnvoiPrevu Prevu(const T_Mail& modele, const std::string& journee, const TAccuse& accuse) {
    TEnvoiPrevu envoi{QuiEst(accuse.Equipe), ComposeAccuse(modele, journee, accuse), {}, {}};
    if (auto erreur = ErreurEmail(accuse.Equipe.Email)) envoi.Refus = *erreur;
    // Le nom va dans l'objet : un retour chariot y ferait une ligne d'en-tête de plus.
    else if (ContientFinDeLigne(accuse.Equipe.Nom))
        envoi.Refus = ErreurNom(accuse.Equipe.Nom).value_or("");
    return envoi;
}

// Les lignes des ordres présents qui ne sont pas dans la dernière version venue du courrier,
// dans leur ordre ; rien si aucune version du courrier n'est gardée.
TLignes ModificationsDeLArbitre(const std::string& dossier, const std::string& nom) {
    const THistoriqueOrdres historique(dossier);
    for (const TVersionOrdres& v : historique.Versions(nom)) {
        if (v.Origine.Genre != TGenreOrigine::Courrier && v.Origine.Genre != TGenreOrigine::Boite) continue;
        TLignes recues, presentes;
        try {
            recues = LireLignesFichier(v.Fichier);
            presentes = LireLignesFichier(dossier + nom);
        } catch (const EKrt&) {
            return {};  // version illisible : la réponse n'en dit rien plutôt que de se tromper
        }
        std::multiset<std::string> restantes(recues.begin(), recues.end());
        TLignes changees;
        for (std::string& l : presentes) {
            const auto it = restantes.find(l);
            if (it != restantes.end())
                restantes.erase(it);
            else if (!l.empty())
                changees.push_back(std::move(l));
        }
        return changees;
    }
    return {};
}

}  // namespace

TEnvoiPrevu PrevoirReponse(const T_Mail& modele, const std::string& journee, const TLigneJournee& ligne) {
    TAccuse accuse{ligne.Equipe, TEtatOrdres::Erreurs, {}, ligne.Messages};
    switch (ligne.Etat) {
        case TEtatJournee::SansOrdres:
            accuse.Etat = TEtatOrdres::NonRecues;
            accuse.Boites.clear();
            return Prevu(modele, journee, accuse);
        case TEtatJournee::Correcte:
        case TEtatJournee::Erreurs:
        case TEtatJournee::Illisible:
            break;
        case TEtatJournee::EquipeIntrouvable: {
            TEnvoiPrevu refus{QuiEst(ligne.Equipe), {}, {}, {}};
            refus.Refus = textes_courrier::EquipeNonVerifiee(TexteEtat(ligne.Etat));
            return refus;
        }
    }
    // Les ordres relus comme la visionneuse les lit.
    try {
        accuse.Fiche = FicheOrdres(ChargementEq(ligne.FichierOrdres));
    } catch (const EKrt& e) {
        // Ordres illisibles : c'est à l'équipe de les renvoyer.
        accuse.Boites = {e.what()};
        return Prevu(modele, journee, accuse);
    }
    if (ligne.Etat == TEtatJournee::Illisible) {
        // Les ordres se lisent : c'est le fichier équipe qui ne se lit pas.
        TEnvoiPrevu refus{QuiEst(ligne.Equipe), {}, {}, {}};
        refus.Refus = textes_courrier::EquipeNonVerifiee(TexteEtat(ligne.Etat));
        return refus;
    }
    accuse.Etat = ligne.Etat == TEtatJournee::Correcte ? TEtatOrdres::Correctes : TEtatOrdres::Erreurs;
    // Des ordres reconduits le disent : l'équipe n'a rien envoyé.
    const std::string dossier = DossierDe(ligne.FichierOrdres);
    const TOrigine origine =
        THistoriqueOrdres(dossier).OrigineActuelle(ligne.FichierOrdres.substr(dossier.size()));
    if (origine.Genre == TGenreOrigine::Reconduits)
        accuse.Reconduits = JourneeReconduite(origine.Detail).value_or("");
    if (origine.Genre == TGenreOrigine::Saisie || origine.Genre == TGenreOrigine::Restauree)
        accuse.Modifications = ModificationsDeLArbitre(dossier, ligne.FichierOrdres.substr(dossier.size()));
    return Prevu(modele, journee, accuse);
}

TEnvoiPrevu PrevoirReponseVerification(const T_Mail& modele, const std::string& journee, const TAdresse& equipe,
                                       const TEqMatch& ordres, const TVerification& verification) {
    const TAccuse accuse{equipe, verification.Ok ? TEtatOrdres::Correctes : TEtatOrdres::Erreurs,
                         FicheOrdres(ordres), verification.Boites};
    return Prevu(modele, journee, accuse);
}

}  // namespace krt
