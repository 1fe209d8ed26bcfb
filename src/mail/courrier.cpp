#include "mail/courrier.h"

#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt {

TLignes LignesMessage(const T_Mail& mail, const std::string& pieceJointe) {
    std::string a = "To: ";
    for (const std::string& destinataire : mail.Recipients) a += destinataire + ";";
    // L'expéditeur configuré n'est pas écrit : le client de courrier met le sien.
    TLignes lignes = {a, "From: ", "Subject: " + mail.Subject, "X-Attachments: " + pieceJointe, ""};
    lignes.insert(lignes.end(), mail.Body.begin(), mail.Body.end());
    lignes.emplace_back();
    return lignes;
}

std::string CheminMessageTexte(const TParametres& p) { return p.RepIni + "krtmess.ini"; }

TLignes LitMessageTexte(const TParametres& p) {
    const std::string chemin = CheminMessageTexte(p);
    try {
        return LireLignesFichier(chemin);
    } catch (const EFichierIntrouvable&) {
        EcrireLignesFichier(chemin, {});
        return {};
    }
}

void EcritMessageTexte(const TParametres& p, const TLignes& lignes) {
    // Le fichier garde son propre codage : celui qu'il a sur le disque au moment d'écrire.
    const std::string chemin = CheminMessageTexte(p);
    EcrireLignesFichierCodees(chemin, lignes, CodageFichier(chemin));
}

}  // namespace krt
