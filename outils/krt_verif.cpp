// krt-verif : la commande "Vérification" du bureau de l'arbitre, en ligne de commande.
//   krt-verif [--ini FICHIER] ORDRES EQUIPE
// Une ligne UTF-8 par boîte de message que le bureau montrerait, dans le même ordre.
// Sortie 0 "Equipe correcte", 1 "Erreurs présentes", 2 échec de chargement, 64 mauvais usage.
//   krt-verif --journee [--reconduire] [--ini FICHIER]
// Le tableau de la journée : une ligne par équipe de la liste d'adresses ; avec --reconduire,
// les équipes sans ordres reprennent d'abord ceux de la dernière journée.
#include <algorithm>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "commun.h"
#include "config/parametres.h"
#include "orders/eqmatch.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"
#include "verify/journee.h"
#include "verify/reconduite.h"
#include "verify/verifequipe.h"

namespace {

constexpr int kCorrecte = 0;
constexpr int kErreurs = 1;
constexpr int kChargement = 2;
constexpr int kUsage = 64;

constexpr std::string_view kTexteUsage =
    "usage : krt-verif [--ini FICHIER] ORDRES EQUIPE\n"
    "        krt-verif --journee [--reconduire] [--ini FICHIER]\n"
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
    "  déjà des ordres n'est pas touchée. Dernière journée vide ou fausse : sortie 2.\n";

struct TArguments {
    std::optional<std::string> Ini;
    std::vector<std::string> Fichiers;
    bool Aide = false;
    bool Journee = false;
    bool Reconduire = false;
};

// Rien quand la ligne de commande est fausse.
std::optional<TArguments> LireArguments(int argc, char** argv) {
    TArguments a;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && (arg == "--help" || arg == "-h")) {
            a.Aide = true;
        } else if (options && arg == "--journee") {
            if (a.Journee) return std::nullopt;
            a.Journee = true;
        } else if (options && arg == "--reconduire") {
            if (a.Reconduire) return std::nullopt;
            a.Reconduire = true;
        } else if (options && arg == "--ini") {
            if (++i >= argc || a.Ini) return std::nullopt;
            a.Ini = argv[i];
        } else if (options && arg.starts_with("--ini=")) {
            if (a.Ini) return std::nullopt;
            a.Ini = std::string(arg.substr(6));
        } else if (options && arg.size() > 1 && arg.front() == '-') {
            return std::nullopt;
        } else {
            a.Fichiers.emplace_back(arg);
        }
    }
    if (!a.Aide && a.Fichiers.size() != (a.Journee ? 0u : 2u)) return std::nullopt;
    if (a.Reconduire && !a.Journee) return std::nullopt;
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
    for (const auto& l : lignes) {
        std::cout << Champ(l.Equipe.Numero) << '\t' << Champ(l.Equipe.Nom) << '\t'
                  << Champ(krt::TexteEtat(l.Etat));
        for (const auto& m : l.Messages) std::cout << '\t' << Champ(m);
        std::cout << '\n';
        toutes = toutes && l.Etat == krt::TEtatJournee::Correcte;
    }
    return toutes ? kCorrecte : kErreurs;
}
// --- fin du tableau de la journée

}  // namespace

int main(int argc, char** argv) {
    const auto arguments = LireArguments(argc, argv);
    if (!arguments) {
        std::cerr << kTexteUsage;
        return kUsage;
    }
    if (arguments->Aide) {
        std::cout << kTexteUsage;
        return kCorrecte;
    }
    try {
        return arguments->Journee ? Journee(*arguments) : Verifier(*arguments);
    } catch (const krt::EKrt& e) {
        std::cerr << krt::Cp1252VersUtf8(krt::TexteErreur(e)) << '\n';
    } catch (const std::bad_alloc&) {
        std::cerr << "Mémoire insuffisante\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
    }
    return kChargement;
}
