// krt-releve : relève les ordres dans des boîtes aux lettres (mbox ou Maildir).
//   krt-releve [--ini FICHIER] [--essai] [--remplacer] BOITE...
// Une ligne UTF-8 par bloc d'ordres trouvé, dans l'ordre des boîtes : numéro, fichier,
// expéditeur, date de livraison (ISO 8601), issue, détail, séparés par des tabulations.
// Sortie 0 aucun bloc ignoré, 1 un bloc au moins ignoré, 2 boîte ou krt.ini illisible, 64 usage.
#include <ctime>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commun.h"
#include "config/adresses.h"
#include "mime/boite.h"
#include "orders/releve.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"

namespace {

constexpr int kRienIgnore = 0;
constexpr int kIgnores = 1;
constexpr int kIllisible = 2;

constexpr std::string_view kTexteUsage =
    "usage : krt-releve [--ini FICHIER] [--essai] [--remplacer] BOITE...\n"
    "  Lit chaque message des boîtes aux lettres BOITE (fichier mbox ou dossier Maildir) et\n"
    "  écrit chaque bloc d'ordres dans le dossier de la journée de krt.ini (celui du dossier\n"
    "  courant, ou FICHIER). Une ligne par bloc : numéro, fichier, expéditeur, date, issue\n"
    "  (écrit, remplacé, inchangé, ignoré), détail, séparés par des tabulations.\n"
    "  --essai : n'écrit rien, montre les mêmes lignes.\n"
    "  --remplacer : remplace aussi les ordres corrigés par l'arbitre (gardés dans l'historique).\n"
    "  Sortie : 0 aucun bloc ignoré, 1 un bloc au moins ignoré, 2 boîte ou krt.ini illisible,\n"
    "  64 usage.\n";

struct TArguments {
    std::optional<std::string> Ini;
    std::vector<std::string> Boites;
    bool Essai = false;
    bool Remplacer = false;
    bool Aide = false;
};

std::optional<TArguments> LireArguments(int argc, char** argv) {
    TArguments a;
    const krt::outils::TOptionsOutil options{
        .Drapeaux = {{"--essai", &a.Essai}, {"--remplacer", &a.Remplacer}},
        .Valeurs = {{"--ini", &a.Ini}},
        .Aide = &a.Aide,
        .Operandes = &a.Boites,
    };
    if (!krt::outils::LireOptions(argc, argv, options)) return std::nullopt;
    if (!a.Aide && a.Boites.empty()) return std::nullopt;
    return a;
}

// "2026-12-12T08:00:00Z" ; vide pour une date inconnue.
std::string DateIso(std::int64_t secondes) {
    if (secondes == 0) return {};
    const std::time_t t = static_cast<std::time_t>(secondes);
    std::tm h{};
    if (gmtime_r(&t, &h) == nullptr) return {};
    char texte[32];
    std::strftime(texte, sizeof texte, "%Y-%m-%dT%H:%M:%SZ", &h);
    return texte;
}

int Relever(const TArguments& a) {
    using krt::outils::Champ;
    const krt::TParametres p = krt::outils::LireReglagesDepart(a.Ini);
    krt::TReleve releve(p, krt::ListeAdresses(p));
    // Tout est lu avant la première écriture : une boîte illisible n'écrit rien.
    for (const std::string& boite : a.Boites) {
        krt::mime::TLecteurBoite lecteur(krt::outils::Chemin(boite));
        while (auto message = lecteur.Suivant()) releve.Ajouter(*message);
    }
    bool ignore = false;
    for (const krt::TLigneReleve& l : releve.Terminer(a.Essai, a.Remplacer)) {
        std::cout << Champ(l.Numero) << '\t' << Champ(l.Fichier) << '\t' << Champ(l.Expediteur) << '\t'
                  << DateIso(l.Date) << '\t' << Champ(krt::TexteIssue(l.Issue)) << '\t' << Champ(l.Detail) << '\n';
        ignore = ignore || l.Issue == krt::TIssueReleve::Ignore;
    }
    return ignore ? kIgnores : kRienIgnore;
}

}  // namespace

int main(int argc, char** argv) {
    return krt::outils::Principal<TArguments>(LireArguments(argc, argv), kTexteUsage, kRienIgnore, Relever,
                                              kIllisible);
}
