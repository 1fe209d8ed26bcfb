#include "mail/fenetre_envoi.h"

#include <QCoreApplication>
#include <algorithm>

#include "config/adresses.h"
#include "config/parametres.h"
#include "mail/envoi.h"
#include "mail/textes.h"
#include "texte/fichiers.h"
#include "ui/codec.h"
#include "ui/contexte.h"
#include "ui/dialogues.h"
#include "ui/ouvrir.h"

namespace krt {

namespace {

// Le dernier fichier message reste pour le client de courrier ; on l'efface en quittant.
void EffacerEnQuittant() {
    static bool branche = false;
    if (branche || !QCoreApplication::instance()) return;
    branche = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     [] { OublierFichierMessage(); });
}

}  // namespace

TBilanEnvoi RemettreEtResumer(TContexte& ctx, const std::vector<TEnvoiPrevu>& envois) {
    EffacerEnQuittant();
    // Chaque message garde son fichier : le client lit chacun après le retour de son lancement.
    const TLotRemises lot;
    // Le bilan nomme le client quand toutes les remises réussies sont allées au même.
    std::vector<std::string> clients;
    TBilanEnvoi bilan = RemettreTous(
        envois, [&ctx, &clients](const T_Mail& mail, const std::string& piece, const TAvertirRemise& avertir) {
            const bool remis = EnvoiEudora(ctx.Parametres, ctx.Plateforme, mail, piece, avertir);
            if (remis) clients.push_back(ClientDeLaRemise());
            return remis;
        });
    if (!clients.empty() && std::all_of(clients.begin(), clients.end(),
                                        [&clients](const std::string& c) { return c == clients.front(); }))
        bilan.Client = clients.front();
    ctx.Dialogues.Message(ctx.Principale, VersUnicode(TexteBilan(bilan)));
    return bilan;
}

// "Envoyer CR" : le compte rendu choisi, en pièce jointe, à chaque adresse de la liste.
void CommandeEnvoyerCR(TContexte& ctx) {
    ctx.Ouvrir.Titre = QStringLiteral("Ouvrir Compte rendu à envoyer");
    ctx.Ouvrir.Filtre = QStringLiteral("Compte rendu (*.cr)|*.cr");
    if (!ctx.Ouvrir.Executer(ctx.Dialogues, ctx.Principale)) return;
    const std::string fichier = VersAnsi(ctx.Ouvrir.NomFichier);
    // Sans pièce jointe lisible, chaque équipe recevrait un message vide de sens.
    if (!FichierLisible(fichier)) {
        ctx.Dialogues.Message(ctx.Principale, VersUnicode(textes_courrier::CompteRenduIllisible(fichier)));
        return;
    }
    const TListeAdresses liste = ListeAdresses(ctx.Parametres);
    if (liste.empty()) {
        ctx.Dialogues.Message(ctx.Principale, VersUnicode(textes_courrier::ListeVide()));
        return;
    }
    RemettreEtResumer(ctx, PrevoirCompteRendu(CreeMail(ctx.Parametres), liste, fichier));
    ctx.Ouvrir.NomFichier.clear();
    ctx.Ouvrir.Filtre.clear();
}

void CommandeEnvoyerOrdres(TContexte& ctx) {
    const QString fichier = ctx.ChoisirFichier(QStringLiteral("Ouvrir Fichier d'ordres à envoyer"),
                                               QStringLiteral("Fichier Equipe (*.ord)|*.ord"));
    if (fichier.isEmpty()) return;
    // Le fichier message est en Windows-1252 : un chemin qui n'y tient pas y serait
    // écrit avec des "?" et la pièce jointe perdue. On le refuse avant d'écrire quoi que ce soit.
    if (!EnAnsi(fichier)) {
        const QString texte = QStringLiteral(
            "Le chemin de ce fichier d'ordres contient des caractères que le "
            "message ne peut pas porter (hors Windows-1252) :\n%1\n"
            "Renommez ou déplacez le fichier, puis recommencez.");
        ctx.Dialogues.Message(ctx.Principale, texte.arg(fichier));
        return;
    }
    EffacerEnQuittant();
    const TAvertir avertir = [&ctx](const std::string& texte) {
        ctx.Dialogues.Message(ctx.Principale, VersUnicode(texte));
    };
    if (!EnvoyerOrdres(ctx.Parametres, ctx.Plateforme, VersAnsi(fichier), avertir)) return;
    ctx.Ouvrir.NomFichier.clear();
    ctx.Ouvrir.Filtre.clear();
}

}  // namespace krt
