// Les chemins chauds du programme, chacun mesuré à côté du plancher : le temps de relire
// depuis le cache des pages les mêmes fichiers qu'il lit. Compteurs rendus :
//   plancher_us  temps de cette relecture seule, en microsecondes
//   rapport      temps de l'opération / plancher
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <glib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/ini.h"
#include "config/parametres.h"
#include "mime/boite.h"
#include "orders/chargeverif.h"
#include "orders/eqmatch.h"
#include "orders/recup.h"
#include "orders/releve.h"
#include "team/affichage.h"
#include "team/bsn.h"
#include "team/lectureverif.h"
#include "team/saisie.h"
#include "texte/fichiers.h"
#include "texte/grille.h"
#include "texte/lignes.h"
#include "verify/journee.h"
#include "verify/verifequipe.h"

namespace fs = std::filesystem;
using namespace krt;

namespace {

using THorloge = std::chrono::steady_clock;

// Un dossier de travail : l'exemple recopié, une équipe de 40 joueurs, un courrier de 200 blocs.
struct TDonnees {
    std::string Dossier;  // avec son "/" final
    TParametres Parametres;

    TDonnees() {
        std::string modele = (fs::temp_directory_path() / "krt-bancs-XXXXXX").string();
        if (::mkdtemp(modele.data()) == nullptr) std::abort();
        Dossier = modele + "/";
        for (const auto& e : fs::directory_iterator(KRT_EXEMPLE))
            fs::copy(e.path(), Dossier + e.path().filename().string());
        Parametres.RepIni = Dossier;
        Parametres.Championnat = "D1";
        Parametres.TypeJournee = "J";
        Parametres.NumJournee = "12";
        EcrireEquipe40();
        EcrireCourrier200();
        EcrireCourrier(2000, "courrier2000.txt");
    }
    ~TDonnees() {
        std::error_code e;
        fs::remove_all(Dossier, e);
    }

    std::string Chemin(const std::string& nom) const { return Dossier + nom; }

private:
    void EcrireEquipe40() {
        TEqBSN equipe;
        equipe.NomEquipe = "Les Quarante";
        equipe.NumeroEquipe = "40";
        equipe.NomStade = "Stade";
        TTabJoueurBSN joueurs(40);
        const char* const postes[] = {"GB", "LB DF", "DF", "DF MT", "MT", "MT AV", "AV"};
        for (int i = 0; i < 40; ++i) {
            auto& j = joueurs[static_cast<std::size_t>(i)];
            j.Nom = "Joueur numero " + std::to_string(i + 1);
            j.Position = postes[i % 7];
            j.Niveau = 5 + i % 9;
            j.Age = i % 8;
            j.PF = i % 13;
            j.Buts = i;
            j.Matchs = 2 * i;
        }
        SauveBSN(equipe, joueurs, Chemin("equipe40.bsn"), Parametres);
    }

    void EcrireCourrier(int blocs, const std::string& nom) {
        const TLignes ordres = LireLignesFichier(Chemin("7D1J12.ord"));
        TLignes texte;
        for (int b = 0; b < blocs; ++b) {
            texte.push_back("@Begin nr " + std::to_string(b + 1));
            texte.insert(texte.end(), ordres.begin(), ordres.end());
            texte.push_back("@End");
        }
        EcrireLignesFichier(Chemin(nom), texte);
    }
    void EcrireCourrier200() {
        const TLignes ordres = LireLignesFichier(Chemin("7D1J12.ord"));
        TLignes texte;
        for (int b = 0; b < 200; ++b) {
            texte.push_back("> Message " + std::to_string(b));
            texte.push_back("@Begin nr " + std::to_string(b + 1));
            texte.insert(texte.end(), ordres.begin(), ordres.end());
            texte.push_back("@End");
            texte.push_back("");
        }
        EcrireLignesFichier(Chemin("courrier.txt"), texte);
    }
};

TDonnees& Donnees() {
    static TDonnees donnees;
    return donnees;
}

// Passe au disque réel et note chaque fichier lu : le plancher relit exactement ceux-là.
class TAccesEspion : public TAccesFichiers {
public:
    std::vector<std::string> Lus;
    // Seuls les fichiers lus pour de bon : une recherche qui échoue (un fichier d'ordres absent,
    // l'historique sans origines) n'est pas à relire.
    std::string Lire(const std::string& chemin) override {
        std::string octets = AccesDisque().Lire(chemin);
        Lus.push_back(chemin);
        return octets;
    }
    bool Existe(const std::string& chemin) override { return AccesDisque().Existe(chemin); }
    std::unique_ptr<TFluxEcriture> CreerUnique(const std::string& dossier, const std::string& debut,
                                               const std::string& fin, std::string& chemin) override {
        return AccesDisque().CreerUnique(dossier, debut, fin, chemin);
    }
    void RendreDurables(const std::string& dossier) override { AccesDisque().RendreDurables(dossier); }
    void ViderDossier(const std::string& dossier) override { AccesDisque().ViderDossier(dossier); }
    void Renommer(const std::string& de, const std::string& vers) override { AccesDisque().Renommer(de, vers); }
    bool Supprimer(const std::string& chemin) override { return AccesDisque().Supprimer(chemin); }
};

std::vector<std::string> FichiersLus(const std::function<void()>& operation) {
    TAccesEspion espion;
    TRemplaceAcces remplace(espion);
    operation();
    return espion.Lus;
}

// Temps moyen d'une relecture des fichiers (ouverture, lecture, fermeture), cache chaud.
double Plancher(const std::vector<std::string>& fichiers) {
    std::size_t octets = 0;
    for (const auto& f : fichiers) octets += AccesDisque().Lire(f).size();  // chauffe le cache
    benchmark::DoNotOptimize(octets);
    int tours = 0;
    const auto debut = THorloge::now();
    auto fin = debut;
    while (fin - debut < std::chrono::milliseconds(200)) {
        for (const auto& f : fichiers) benchmark::DoNotOptimize(AccesDisque().Lire(f));
        ++tours;
        fin = THorloge::now();
    }
    return std::chrono::duration<double>(fin - debut).count() / tours;
}

// Mesure `operation` et la rapporte au plancher des fichiers qu'elle lit (ceux que lit
// `lecture`, la même opération sur un seul fil quand `operation` en utilise plusieurs).
void Mesurer(benchmark::State& etat, const std::function<void()>& operation,
             const std::function<void()>& lecture = {}) {
    const double plancher = Plancher(FichiersLus(lecture ? lecture : operation));
    const auto debut = THorloge::now();
    for (auto _ : etat) operation();
    const double parTour =
        std::chrono::duration<double>(THorloge::now() - debut).count() / static_cast<double>(etat.iterations());
    etat.counters["plancher_us"] = plancher * 1e6;
    etat.counters["rapport"] = parTour / plancher;
}

// --- Vérification d'une équipe de bout en bout -----------------------------------

void BM_VerificationOrdres(benchmark::State& etat) {
    const TDonnees& d = Donnees();
    Mesurer(etat, [&d] {
        TEqMatch ordres = ChargementEq(d.Chemin("7D1J12.ord"));
        benchmark::DoNotOptimize(VerifierUneEquipe(d.Parametres, ordres, d.Chemin("equipe07.bsn")));
    });
}
BENCHMARK(BM_VerificationOrdres)->Unit(benchmark::kMicrosecond);

// --- Une équipe de 40 joueurs par chacun de ses lecteurs --------------------------

void BM_Equipe40_ChargeBSN(benchmark::State& etat) {
    const std::string f = Donnees().Chemin("equipe40.bsn");
    Mesurer(etat, [&f] {
        TGrille grille(kColonnesCompletes, 41);
        ChargeBSN(f, grille);
        benchmark::DoNotOptimize(grille);
    });
}
BENCHMARK(BM_Equipe40_ChargeBSN)->Unit(benchmark::kMicrosecond);

void BM_Equipe40_SaisieOrdres(benchmark::State& etat) {
    const std::string f = Donnees().Chemin("equipe40.bsn");
    Mesurer(etat, [&f] {
        TGrille grille(kColonnesReduites, 41);
        ChargeBSN(f, grille);
        benchmark::DoNotOptimize(grille);
    });
}
BENCHMARK(BM_Equipe40_SaisieOrdres)->Unit(benchmark::kMicrosecond);

void BM_Equipe40_EqMod(benchmark::State& etat) {
    const std::string f = Donnees().Chemin("equipe40.bsn");
    Mesurer(etat, [&f] {
        const TLignes lignes = LireLignesFichier(f);
        TChampsEquipe champs;
        EqModLignes(lignes, champs);
        TGrille grille = GrilleEditeur(RangeesPourFichier(lignes));
        ChargeBSNLignes(lignes, grille);
        benchmark::DoNotOptimize(grille);
    });
}
BENCHMARK(BM_Equipe40_EqMod)->Unit(benchmark::kMicrosecond);

void BM_Equipe40_Visionneuse(benchmark::State& etat) {
    const std::string f = Donnees().Chemin("equipe40.bsn");
    Mesurer(etat, [&f] {
        const TLignes lignes = LireLignesFichier(f);
        TGrille grille = GrilleAffichage(NombreJoueursAffiches(lignes));
        benchmark::DoNotOptimize(LectureAffichage(lignes, grille));
    });
}
BENCHMARK(BM_Equipe40_Visionneuse)->Unit(benchmark::kMicrosecond);

void BM_Equipe40_ChargeVerif(benchmark::State& etat) {
    const std::string f = Donnees().Chemin("equipe40.bsn");
    Mesurer(etat, [&f] {
        TEqBSN entete;
        TTabJoueurBSN joueurs;
        LitEquipeVerif(LireLignesFichier(f), f, entete, joueurs);
        benchmark::DoNotOptimize(joueurs);
    });
}
BENCHMARK(BM_Equipe40_ChargeVerif)->Unit(benchmark::kMicrosecond);

// --- Réécritures de krt.ini (brouillon vidé sur le disque puis renommé) --------------

void BM_Modini(benchmark::State& etat) {
    const TDonnees& d = Donnees();
    const TValeursJournee v{"D1", d.Dossier, "J", "12", "./", "./", "11"};
    Mesurer(etat, [&] { Modini(d.Parametres, v); });
}
BENCHMARK(BM_Modini)->Unit(benchmark::kMicrosecond);

void BM_ChangeConf(benchmark::State& etat) {
    const TDonnees& d = Donnees();
    Mesurer(etat, [&d] { ChangeConf(d.Parametres, "[SUJET]", "KRT - CR"); });
}
BENCHMARK(BM_ChangeConf)->Unit(benchmark::kMicrosecond);

// --- Courrier de 200 blocs ----------------------------------------------------------

// Le découpage seul, sur le texte relu à chaque tour.
void BM_Courrier200_Decoupage(benchmark::State& etat) {
    const std::string f = Donnees().Chemin("courrier.txt");
    Mesurer(etat, [&f] { benchmark::DoNotOptimize(DecouperBlocs(LireLignesFichier(f))); });
}
BENCHMARK(BM_Courrier200_Decoupage)->Unit(benchmark::kMicrosecond);

// Le découpage avec l'écriture des 200 fichiers d'ordres (chacun vidé sur le disque).
void BM_Courrier200_Recuperation(benchmark::State& etat) {
    const TDonnees& d = Donnees();
    const std::string dossier = d.Dossier + "recup";
    fs::create_directories(dossier);
    const fs::path ancien = fs::current_path();
    fs::current_path(dossier);
    Mesurer(etat, [&d] {
        benchmark::DoNotOptimize(
            RecupOrdre(d.Parametres, LireLignesFichier(d.Chemin("courrier.txt")), d.Dossier + "recup/"));
    });
    fs::current_path(ancien);
}
BENCHMARK(BM_Courrier200_Recuperation)->Unit(benchmark::kMillisecond);

// --- Courrier de 2 000 blocs ----------------------------------------------------------

// Les mêmes octets écrits sans aucun vidage : un fichier neuf par bloc, ouvert, écrit, fermé.
double EcrireSansVidage(const std::vector<TBlocOrdres>& blocs, const TParametres& p, const std::string& dossier) {
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    const auto debut = THorloge::now();
    for (const TBlocOrdres& bloc : blocs) {
        const std::string octets = JoindreLignes(bloc.Lignes);
        const int fd =
            ::open((dossier + DonneNom(p, bloc.NumeroEquipe)).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, octets.data(), octets.size()) != static_cast<ssize_t>(octets.size()))
            std::abort();
        ::close(fd);
    }
    return std::chrono::duration<double>(THorloge::now() - debut).count();
}

// Découpage et écriture des 2 000 fichiers : brouillons rendus durables par lots, puis
// renommés. Rapporté au temps d'écrire les mêmes octets sans aucun vidage. Argument 0 :
// fichiers neufs (dossier vidé avant chaque tour) ; 1 : le même courrier re-collé, chaque
// fichier comparé aux mêmes octets déjà là (rien n'est récrit).
void BM_Courrier2000_Recuperation(benchmark::State& etat) {
    const bool remplacer = etat.range(0) == 1;
    const TDonnees& d = Donnees();
    const std::string dossier = d.Dossier + "recup2000/";
    const std::string brut = d.Dossier + "brut2000/";
    fs::create_directories(dossier);
    const TLignes texte = LireLignesFichier(d.Chemin("courrier2000.txt"));
    const std::vector<TBlocOrdres> blocs = DecouperBlocs(texte);
    RecupOrdre(d.Parametres, texte, dossier);  // les fichiers existent : on mesure la comparaison
    double avecVidage = 0;
    double sansVidage = 0;
    for (auto _ : etat) {
        if (!remplacer) {
            etat.PauseTiming();
            fs::remove_all(dossier);
            fs::create_directories(dossier);
            ::sync();
            etat.ResumeTiming();
        }
        const auto debut = THorloge::now();
        benchmark::DoNotOptimize(RecupOrdre(d.Parametres, texte, dossier));
        avecVidage += std::chrono::duration<double>(THorloge::now() - debut).count();
        etat.PauseTiming();
        sansVidage += EcrireSansVidage(blocs, d.Parametres, brut);
        etat.ResumeTiming();
    }
    const double tours = static_cast<double>(etat.iterations());
    etat.counters["sans_vidage_ms"] = sansVidage / tours * 1e3;
    etat.counters["rapport"] = avecVidage / sansVidage;
}
BENCHMARK(BM_Courrier2000_Recuperation)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// --- Tableau de la journée : 1 000 équipes -------------------------------------------

// Un championnat de 1 000 équipes à partir des trois équipes de l'exemple (deux correctes,
// une avec erreurs) : liste d'adresses, fichiers équipe dans "equipes/", ordres sous les
// deux noms (un sur dix sous celui du courrier), une équipe sur cinquante sans ordres.
struct TChampionnat1000 {
    std::string Dossier;
    TParametres Parametres;

    TChampionnat1000() {
        Dossier = Donnees().Dossier + "journee1000/";
        fs::create_directories(Dossier + "equipes");
        TLignes ini = {"[CHAMP]", "D1",        "[REP]",
                       Dossier,   "[JOURNEE]", "J,12,equipes,./,11,",
                       "[FIN]",   "[MAIL]",    "00,\"Arbitre\",arbitre@exemple.org,"};
        const char* const modeles[][2] = {
            {"equipe07.bsn", "7D1J12.ord"}, {"equipe12.bsn", "12D1J12.ord"}, {"equipe21.bsn", "21D1J12.ord"}};
        for (int i = 1; i <= 1000; ++i) {
            const std::string n = std::to_string(i), deux = i < 10 ? "0" + n : n;
            ini.push_back(deux + ",\"Equipe " + n + "\",equipe" + n + "@exemple.org,");
            const auto& m = modeles[i % 3];
            std::string equipe = LireFichier(Donnees().Chemin(m[0]));
            const std::size_t p = equipe.find("Numero_Equipe=");
            equipe.replace(p, equipe.find('\r', p) - p, "Numero_Equipe=" + n);
            EcrireOctetsFichier(Dossier + "equipes/equipe" + n + ".bsn", equipe);
            if (i % 50 == 0) continue;
            const std::string nom = (i % 10 == 3 ? deux : n) + "D1J12.ord";
            EcrireOctetsFichier(Dossier + nom, LireFichier(Donnees().Chemin(m[1])));
        }
        ini.insert(ini.end(), {"[FIN MAIL]", "[ORDRES]", "ATTACHE CORPS", "[FATIGUE]", "10,9,8,7,6,5,4,"});
        EcrireLignesFichier(Dossier + "krt.ini", ini);
        LireReglages(Parametres, ini);
    }
};

const TChampionnat1000& Championnat1000() {
    static TChampionnat1000 c;
    return c;
}

void BM_TableauJournee1000(benchmark::State& etat) {
    const TChampionnat1000& c = Championnat1000();
    const auto fils = static_cast<unsigned>(etat.range(0));
    Mesurer(
        etat, [&c, fils] { benchmark::DoNotOptimize(TableauJournee(c.Parametres, c.Dossier, fils)); },
        [&c] { benchmark::DoNotOptimize(TableauJournee(c.Parametres, c.Dossier, 1)); });
}
BENCHMARK(BM_TableauJournee1000)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- Relevé d'une boîte aux lettres : 10 000 messages ---------------------------------

// Une mbox de 10 000 messages d'environ 5,5 Ko : un sur deux en texte quoted-printable
// (le bloc d'ordres dans le corps), un sur deux avec les ordres en fichier joint base64.
struct TBoite10000 {
    std::string Chemin;
    TParametres Parametres;
    TListeAdresses Adresses;

    TBoite10000() {
        Chemin = Donnees().Dossier + "boite10000.mbox";
        Parametres.Championnat = "D1";
        Parametres.TypeJournee = "J";
        Parametres.NumJournee = "12";
        Parametres.RepIni = Donnees().Dossier + "releve/";
        Adresses.push_back({"00", "Arbitre", "arbitre@exemple.org"});
        for (int e = 1; e <= 20; ++e) {
            const std::string n = (e < 10 ? "0" : "") + std::to_string(e);
            Adresses.push_back({n, "Equipe " + n, "equipe" + n + "@exemple.org"});
        }
        const std::string ordres = LireFichier(Donnees().Chemin("7D1J12.ord"));
        // Du texte de courrier, accents en quoted-printable, lignes de moins de 76 caractères.
        std::string bavardage;
        while (bavardage.size() < 4800)
            bavardage += "Bonjour l'arbitre, voici mes ordres pour la journ=E9e, merci.\n";
        std::string sortie;
        for (int i = 0; i < 10000; ++i) {
            const std::string n = std::to_string(1 + i % 20), deux = (n.size() == 1 ? "0" : "") + n;
            std::string equipe = ordres;
            equipe.replace(equipe.find("Numero_Equipe=7"), 15, "Numero_Equipe=" + n);
            sortie += "From equipe" + deux + "@exemple.org Sat Dec 12 09:00:00 2026\n";
            sortie += "Received: from mx.exemple.org by krt.exemple.org; Sat, 12 Dec 2026 09:" +
                      std::to_string(10 + i % 50) + ":00 +0100\n";
            sortie += "From: Equipe " + deux + " <equipe" + deux + "@exemple.org>\nTo: arbitre@exemple.org\n";
            sortie += "Subject: Ordres\nDate: Sat, 12 Dec 2026 09:00:00 +0100\nMIME-Version: 1.0\n";
            if (i % 2 == 0) {
                sortie +=
                    "Content-Type: text/plain; charset=iso-8859-1\nContent-Transfer-Encoding: "
                    "quoted-printable\n\n";
                sortie += bavardage + "@Begin nr " + n + "\n";
                std::string corps = equipe;
                for (std::size_t p = corps.find('\r'); p != std::string::npos; p = corps.find('\r', p))
                    corps.erase(p, 1);
                for (std::size_t p = corps.find('\xE9'); p != std::string::npos; p = corps.find('\xE9', p))
                    corps.replace(p, 1, "=E9");
                sortie += corps + "@End\n\n";
            } else {
                sortie += "Content-Type: multipart/mixed; boundary=\"limite\"\n\n--limite\n";
                sortie +=
                    "Content-Type: text/plain; charset=iso-8859-1\nContent-Transfer-Encoding: "
                    "quoted-printable\n\n";
                sortie += bavardage.substr(0, 3800) + "\n--limite\n";
                sortie += "Content-Type: application/octet-stream; name=\"" + deux + "D1J12.ord\"\n";
                sortie += "Content-Disposition: attachment; filename=\"" + deux + "D1J12.ord\"\n";
                sortie += "Content-Transfer-Encoding: base64\n\n";
                gchar* b64 = g_base64_encode(reinterpret_cast<const guchar*>(equipe.data()), equipe.size());
                const std::string base64(b64);
                g_free(b64);
                for (std::size_t p = 0; p < base64.size(); p += 76) sortie += base64.substr(p, 76) + "\n";
                sortie += "--limite--\n\n";
            }
        }
        // 55 Mo : au-delà de la borne des fichiers du jeu, écrits d'un bloc sans elle.
        std::ofstream(Chemin, std::ios::binary).write(sortie.data(), static_cast<std::streamsize>(sortie.size()));
    }
};

const TBoite10000& Boite10000() {
    static TBoite10000 b;
    return b;
}

// Ce que fait krt-releve --essai : chaque message lu, chaque bloc jugé, rien d'écrit.
void BM_Releve10000(benchmark::State& etat) {
    const TBoite10000& b = Boite10000();
    // Le temps de grep -c '^@Begin' sur la même boîte, cache chaud : le plancher. Sortie dans
    // un tube : vers /dev/null, GNU grep s'arrête au premier bloc trouvé (comme -q).
    const std::string grep = "grep -c '^@Begin' '" + b.Chemin + "' | cat >/dev/null";
    if (std::system(grep.c_str()) < 0) etat.SkipWithError("grep");
    double plancher = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto debut = THorloge::now();
        if (std::system(grep.c_str()) < 0) etat.SkipWithError("grep");
        plancher = std::min(plancher, std::chrono::duration<double>(THorloge::now() - debut).count());
    }
    const auto debut = THorloge::now();
    // Le temps CPU de tout le processus : les fils de lecture compris (la colonne CPU de
    // Google Benchmark ne compte que le fil principal).
    const std::clock_t cpuDebut = std::clock();
    std::size_t lignes = 0;
    for (auto _ : etat) {
        TReleve releve(b.Parametres, b.Adresses);
        mime::TLecteurBoite lecteur(b.Chemin);
        while (auto message = lecteur.Suivant()) releve.Ajouter(*message);
        lignes = releve.Terminer(true, false).size();
    }
    const double parTour =
        std::chrono::duration<double>(THorloge::now() - debut).count() / static_cast<double>(etat.iterations());
    etat.counters["cpu_ms"] = 1e3 * static_cast<double>(std::clock() - cpuDebut) / CLOCKS_PER_SEC /
                              static_cast<double>(etat.iterations());
    etat.counters["blocs"] = static_cast<double>(lignes);
    etat.counters["mo"] = static_cast<double>(fs::file_size(b.Chemin)) / 1e6;
    etat.counters["grep_ms"] = plancher * 1e3;
    etat.counters["rapport"] = parTour / plancher;
}
BENCHMARK(BM_Releve10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
