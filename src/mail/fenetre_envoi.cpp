#include "mail/fenetre_envoi.h"

#include <QCoreApplication>
#include <algorithm>

#include "config/adresses.h"
#include "config/parametres.h"
#include "mail/envoi.h"
#include "mail/expedition.h"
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

// Pendant que le programme d'envoi travaille : la boîte d'avancement reste vivante.
void PatienterEnvoi() { QCoreApplication::processEvents(); }

// L'envoi direct d'une suite : avancement annulable entre deux messages, puis le bilan.
TBilanEnvoi EnvoyerEtResumer(TContexte& ctx, TExpediteur& expediteur, const std::vector<TEnvoiPrevu>& envois) {
    TBilanEnvoi bilan;
    if (auto empechement = expediteur.Empechement()) {
        ctx.Dialogues.Message(ctx.Principale, VersUnicode(*empechement));
        return bilan;
    }
    const int total = static_cast<int>(envois.size());
    const auto progression =
        ctx.Dialogues.Progression(ctx.Principale, QStringLiteral("Envoi des messages…"), total);
    bilan = RemettreTous(
        envois,
        [&expediteur](const T_Mail& mail, const std::string& piece, const TAvertirRemise& avertir) {
            return expediteur.Envoyer(mail, piece, avertir);
        },
        [&progression](std::size_t fait, std::size_t) { return progression->Avancer(static_cast<int>(fait)); });
    progression->Avancer(total);
    bilan.Direct = true;
    ctx.Dialogues.Message(ctx.Principale, VersUnicode(TexteBilan(bilan)));
    return bilan;
}

}  // namespace

TBilanEnvoi RemettreEtResumer(TContexte& ctx, const std::vector<TEnvoiPrevu>& envois) {
    EffacerEnQuittant();
    TExpediteur expediteur(ctx.Parametres, ctx.Plateforme, PatienterEnvoi);
    if (expediteur.Direct()) return EnvoyerEtResumer(ctx, expediteur, envois);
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

bool EnvoiDirect(const TContexte& ctx) { return !ProgrammeEnvoi(ctx.Parametres).empty(); }

bool ConfirmerEnvoiDirect(TContexte& ctx, QWidget* parent, const std::vector<TEnvoiPrevu>& envois) {
    // Le programme absent ou inutilisable : dit une fois, avant tout envoi.
    if (auto empechement = ErreurProgrammeEnvoi(ProgrammeEnvoi(ctx.Parametres))) {
        ctx.Dialogues.Message(parent, VersUnicode(*empechement));
        return false;
    }
    long long aEnvoyer = 0;
    for (const TEnvoiPrevu& e : envois)
        if (e.Refus.empty()) ++aEnvoyer;
    return ctx.Dialogues.Confirmer(parent, VersUnicode(textes_courrier::ConfirmerEnvoi(aEnvoyer)));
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
    const std::vector<TEnvoiPrevu> envois = PrevoirCompteRendu(CreeMail(ctx.Parametres), liste, fichier);
    if (EnvoiDirect(ctx) && !ConfirmerEnvoiDirect(ctx, ctx.Principale, envois)) return;
    RemettreEtResumer(ctx, envois);
    ctx.Ouvrir.NomFichier.clear();
    ctx.Ouvrir.Filtre.clear();
}

void CommandeEnvoyerOrdres(TContexte& ctx) {
    const QString fichier = ctx.ChoisirDansJournee(QStringLiteral("Ouvrir Fichier d'ordres à envoyer"),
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
    if (!EnvoyerOrdres(ctx.Parametres, ctx.Plateforme, VersAnsi(fichier), avertir, PatienterEnvoi)) return;
    ctx.Ouvrir.NomFichier.clear();
    ctx.Ouvrir.Filtre.clear();
}

}  // namespace krt
