// krt-verif : la commande "Vérification" du bureau de l'arbitre, en ligne de commande.
//   krt-verif [--ini FICHIER] ORDRES EQUIPE
// Une ligne UTF-8 par boîte de message que le bureau montrerait, dans le même ordre.
// Sortie 0 "Equipe correcte", 1 "Erreurs présentes", 2 échec de chargement, 64 mauvais usage.
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ini.h"
#include "config/parametres.h"
#include "orders/eqmatch.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"
#include "verify/verifequipe.h"

namespace {

constexpr int kCorrecte = 0;
constexpr int kErreurs = 1;
constexpr int kChargement = 2;
constexpr int kUsage = 64;

constexpr std::string_view kTexteUsage =
    "usage : krt-verif [--ini FICHIER] ORDRES EQUIPE\n"
    "  Vérifie le fichier d'ordres ORDRES contre le fichier équipe EQUIPE, comme la commande\n"
    "  \"Vérification\" : réglages lus dans krt.ini du dossier courant, ou dans FICHIER.\n"
    "  Sortie : 0 équipe correcte, 1 erreurs présentes, 2 chargement impossible, 64 usage.\n";

struct TArguments {
    std::optional<std::string> Ini;
    std::vector<std::string> Fichiers;
    bool Aide = false;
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
    if (!a.Aide && a.Fichiers.size() != 2) return std::nullopt;
    return a;
}

// Les chemins de la logique sont en Windows-1252, ceux du système en UTF-8.
std::string Chemin(const std::string& utf8) { return krt::Utf8VersCp1252(utf8); }

// Réglages lus comme au démarrage du bureau, sans boîte de saisie : un fichier absent est une erreur.
krt::TParametres LireReglagesDepart(const std::optional<std::string>& ini) {
    krt::TParametres p;
    if (ini)
        krt::LireReglages(p, krt::LireLignesFichier(Chemin(*ini)));
    else
        krt::LitIni(p);
    return p;
}

int Verifier(const TArguments& a) {
    const krt::TParametres p = LireReglagesDepart(a.Ini);
    krt::TEqMatch ordres = krt::ChargementEq(Chemin(a.Fichiers[0]));
    const krt::TVerification v = krt::VerifierOrdres(p, std::move(ordres), Chemin(a.Fichiers[1]));
    for (const std::string& boite : v.Boites) std::cout << krt::Cp1252VersUtf8(boite) << '\n';
    return v.Ok ? kCorrecte : kErreurs;
}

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
        return Verifier(*arguments);
    } catch (const krt::EKrt& e) {
        std::cerr << krt::Cp1252VersUtf8(e.what()) << '\n';
    } catch (const std::bad_alloc&) {
        std::cerr << "Mémoire insuffisante\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
    }
    return kChargement;
}
