// krt-verif : la commande "Vérification" du bureau de l'arbitre, en ligne de commande.
//   krt-verif [--ini FICHIER] ORDRES EQUIPE
// Une ligne UTF-8 par boîte de message que le bureau montrerait, dans le même ordre.
// Sortie 0 "Equipe correcte", 1 "Erreurs présentes", 2 échec de chargement, 64 mauvais usage.
//   krt-verif --journee [--reconduire] [--ini FICHIER]
// Le tableau de la journée : une ligne par équipe de la liste d'adresses ; avec --reconduire,
// les équipes sans ordres reprennent d'abord ceux de la dernière journée ; avec --repondre,
// chaque équipe reçoit sa réponse.
//   krt-verif --envoyer-cr FICHIER [--ini FICHIER]
// Le compte rendu à toutes les adresses de la liste.
#include <algorithm>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "commun.h"
#include "config/adresses.h"
#include "config/ini.h"
#include "config/parametres.h"
#include "mail/envoi.h"
#include "mail/expedition.h"
#include "mail/reponses.h"
#include "mail/textes.h"
#include "orders/eqmatch.h"
#include "plateforme/plateforme.h"
#include "plateforme/processus.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"
#include "verify/accuse.h"
#include "verify/journee.h"
#include "verify/reconduite.h"
#include "verify/verifequipe.h"

namespace {

constexpr int kCorrecte = 0;
constexpr int kErreurs = 1;
constexpr int kChargement = 2;

constexpr std::string_view kTexteUsage =
    "usage : krt-verif [--ini FICHIER] ORDRES EQUIPE\n"
    "        krt-verif --journee [--reconduire] [--repondre] [--ini FICHIER]\n"
    "        krt-verif --envoyer-cr FICHIER [--ini FICHIER]\n"
    "  Vérifie le fichier d'ordres ORDRES contre le fichier équipe EQUIPE, comme la commande\n"
    "  \"Vérification\" : réglages lus dans krt.ini du dossier courant, ou dans FICHIER.\n"
    "  Sortie : 0 équipe correcte, 1 erreurs présentes, 2 chargement impossible, 64 usage.\n"
    // --- tableau de la journée
    "  --journee : vérifie chaque équipe de la liste d'adresses de krt.ini, ses ordres pris\n"
    "  dans le dossier de la journée (RepSauvegarde, relatif au dossier de krt.ini) ; une\n"
    "  ligne par équipe (numéro, nom, état, messages, séparés\n"
    "  par des tabulations). Sortie : 0 toutes correctes, 1 sinon, 2 krt.ini ou sa liste\n"
    "  d'adresses illisible, 64 usage.\n"
    "  --reconduire : avant le tableau, chaque équipe sans ordres reprend ses ordres de la\n"
    "  dernière journée de krt.ini (seule la ligne \"Journée=\" change) ; une équipe qui a\n"
    "  déjà des ordres n'est pas touchée. Dernière journée vide ou fausse : sortie 2.\n"
    // --- envoi des réponses et du compte rendu
    "  --repondre : après le tableau, chaque équipe reçoit sa réponse (les mêmes messages que\n"
    "  « Répondre à tous » du tableau). Sortie : 0 toutes correctes et toutes envoyées,\n"
    "  1 des équipes avec erreurs ou sans ordres (toutes envoyées), 2 un fichier illisible ou\n"
    "  un message non envoyé (nommé sur la sortie d'erreur).\n"
    "  --envoyer-cr FICHIER : le compte rendu FICHIER, en pièce jointe, à chaque adresse de la\n"
    "  liste. Sortie : 0 tout envoyé, 2 sinon.\n"
    "  Avec [ENVOI] dans krt.ini, chaque message part par ce programme compatible sendmail\n"
    "  (PROGRAMME -oi -t, un appel par message) et s'inscrit dans envoyes.mbox du dossier de\n"
    "  la journée ; sans [ENVOI], il est remis au client de courrier de [EUDORA].\n";

struct TArguments {
    std::optional<std::string> Ini;
    std::vector<std::string> Fichiers;
    bool Aide = false;
    bool Journee = false;
    bool Reconduire = false;
    bool Repondre = false;
    std::optional<std::string> CompteRendu;
};

// Rien quand la ligne de commande est fausse.
std::optional<TArguments> LireArguments(int argc, char** argv) {
    TArguments a;
    const krt::outils::TOptionsOutil options{
        .Drapeaux = {{"--journee", &a.Journee}, {"--reconduire", &a.Reconduire}, {"--repondre", &a.Repondre}},
        .Valeurs = {{"--ini", &a.Ini}, {"--envoyer-cr", &a.CompteRendu}},
        .Aide = &a.Aide,
        .Operandes = &a.Fichiers,
    };
    if (!krt::outils::LireOptions(argc, argv, options)) return std::nullopt;
    if (!a.Aide && a.Fichiers.size() != (a.Journee || a.CompteRendu ? 0u : 2u)) return std::nullopt;
    if ((a.Reconduire || a.Repondre) && !a.Journee) return std::nullopt;
    if (a.CompteRendu && a.Journee) return std::nullopt;
    return a;
}

using krt::outils::Champ;
using krt::outils::Chemin;
using krt::outils::LireReglagesDepart;

int Verifier(const TArguments& a) {
    const krt::TParametres p = LireReglagesDepart(a.Ini);
    const std::string cheminOrdres = Chemin(a.Fichiers[0]), cheminEquipe = Chemin(a.Fichiers[1]);
    krt::TEqMatch ordres = krt::ChargementEq(cheminOrdres);
    const krt::TVerification v = krt::VerifierUneEquipe(p, std::move(ordres), cheminEquipe);
    for (const std::string& boite : v.Boites) std::cout << krt::Cp1252VersUtf8(boite) << '\n';
    return v.Ok ? kCorrecte : kErreurs;
}

// --- tableau de la journée
// --- envoi des réponses et du compte rendu
// Les services du système sans fenêtre : le client de courrier est lancé comme par le
// bureau (sans shell, courte attente) ; aucune fenêtre ne se cherche ici.
class TServicesCommande : public krt::IServicesPlateforme {
public:
    krt::TIssueLancement Lancer(const std::string& programme, const std::vector<std::string>& arguments) override {
        return Demarrer(programme, arguments, 3000, false);
    }
    krt::TIssueLancement LancerJusquAuBout(const std::string& programme, const std::vector<std::string>& arguments,
                                           int limiteMs) override {
        return Demarrer(programme, arguments, limiteMs, true);
    }
    bool TrouverFenetre(const std::string&) override { return false; }
    bool OuvrirAide(const std::string&, int) override { return false; }

private:
    static krt::TIssueLancement Demarrer(const std::string& programme, const std::vector<std::string>& arguments,
                                         int attenteMs, bool jusquAuBout) {
        krt::TDemarrage d;
        d.Programme = krt::Cp1252VersUtf8(programme);
        for (const auto& x : arguments) d.Arguments.push_back(krt::Cp1252VersUtf8(x));
        d.AttenteMs = attenteMs;
        d.CaptureSortie = jusquAuBout;
        const krt::TIssueProgramme p = krt::ExecuterProgramme(d);
        krt::TIssueLancement issue;
        issue.Code = p.Code;
        if (p.Pid != 0 && jusquAuBout) {
            issue.EnErreur = true;
            issue.Sortie = -1;
            issue.Message = krt::Utf8VersCp1252(p.Chemin) + krt::Ansi(
                                                                " ne s'est pas arrêté à temps : le message "
                                                                "n'est peut-être pas remis au client de courrier");
        } else if (p.Arrete && (p.Sortie != 0 || p.Signal != 0)) {
            issue.EnErreur = true;
            issue.Sortie = p.Signal != 0 ? -1 : p.Sortie;
            issue.Message = krt::Utf8VersCp1252(p.FinErreurs);
        } else if (p.Arrete) {
            issue.Annonce = krt::Utf8VersCp1252(p.DerniereLigneSortie);
        }
        return issue;
    }
};

// Envoie la suite ; le bilan et chaque échec sur la sortie d'erreur. false si un message
// n'est pas parti (ou si le programme d'envoi manque : rien n'est envoyé).
bool EnvoyerTous(const krt::TParametres& p, const std::vector<krt::TEnvoiPrevu>& envois) {
    TServicesCommande services;
    krt::TExpediteur expediteur(p, services);
    if (auto empechement = expediteur.Empechement()) {
        std::cerr << krt::Cp1252VersUtf8(*empechement) << '\n';
        return false;
    }
    const krt::TLotRemises lot;
    krt::TBilanEnvoi bilan = krt::RemettreTous(
        envois,
        [&expediteur](const krt::T_Mail& mail, const std::string& piece, const krt::TAvertirRemise& avertir) {
            return expediteur.Envoyer(mail, piece, avertir);
        });
    bilan.Direct = expediteur.Direct();
    std::cerr << krt::Cp1252VersUtf8(krt::TexteBilan(bilan)) << '\n';
    return bilan.Echecs.empty() && bilan.Remis == bilan.Prevus;
}

int EnvoyerCompteRendu(const TArguments& a) {
    const krt::TParametres p = LireReglagesDepart(a.Ini);
    const std::string fichier = Chemin(*a.CompteRendu);
    if (!krt::FichierLisible(fichier)) {
        std::cerr << krt::Cp1252VersUtf8(krt::textes_courrier::CompteRenduIllisible(fichier)) << '\n';
        return kChargement;
    }
    const krt::TListeAdresses liste = krt::ListeAdresses(p);
    if (liste.empty()) {
        std::cerr << krt::Cp1252VersUtf8(krt::textes_courrier::ListeVide()) << '\n';
        return kChargement;
    }
    return EnvoyerTous(p, krt::PrevoirCompteRendu(krt::CreeMail(p), liste, fichier)) ? kCorrecte : kChargement;
}
// --- fin de l'envoi

int Journee(const TArguments& a) {
    const krt::TParametres p = LireReglagesDepart(a.Ini);
    const unsigned fils = std::max(1u, std::thread::hardware_concurrency());
    // Les ordres dans le dossier de la journée, d'où que la commande soit lancée.
    const krt::TJournee journee = krt::PrepareJournee(p, krt::DossierJournee(p), fils);
    if (a.Reconduire)
        for (const auto& r : krt::ReconduireJournee(p, journee.DossierOrdres, journee.Equipes))
            if (r.Issue == krt::TIssueReconduction::Echec)
                std::cerr << krt::Cp1252VersUtf8(r.Equipe.Numero + " " + r.Equipe.Nom + " : " + r.Message) << '\n';
    const auto lignes = krt::VerifierLaJournee(journee, fils);
    bool toutes = true;
    bool illisible = false;
    for (const auto& l : lignes) {
        std::cout << Champ(l.Equipe.Numero) << '\t' << Champ(l.Equipe.Nom) << '\t'
                  << Champ(krt::TexteEtat(l.Etat));
        for (const auto& m : l.Messages) std::cout << '\t' << Champ(m);
        std::cout << '\n';
        toutes = toutes && l.Etat == krt::TEtatJournee::Correcte;
        illisible =
            illisible || l.Etat == krt::TEtatJournee::Illisible || l.Etat == krt::TEtatJournee::EquipeIntrouvable;
    }
    if (a.Repondre) {
        std::cout.flush();
        const krt::T_Mail modele = krt::CreeMail(p);
        const std::string citee = krt::JourneeCitee(p);
        std::vector<krt::TEnvoiPrevu> envois;
        for (const auto& l : lignes) envois.push_back(krt::PrevoirReponse(modele, citee, l));
        if (!EnvoyerTous(p, envois) || illisible) return kChargement;
    }
    return toutes ? kCorrecte : kErreurs;
}
// --- fin du tableau de la journée

}  // namespace

int main(int argc, char** argv) {
    return krt::outils::Principal<TArguments>(
        LireArguments(argc, argv), kTexteUsage, kCorrecte,
        [](const TArguments& a) {
            if (a.CompteRendu) return EnvoyerCompteRendu(a);
            return a.Journee ? Journee(a) : Verifier(a);
        },
        kChargement);
}
