// Le pont vers le client de courrier (outils/krt-courrier) : il lit le fichier message,
// vérifie ce qu'il peut et ouvre le compositeur du client choisi sur le bureau. Ici des
// programmes de remplacement, premiers dans PATH, notent leurs arguments ; le reste de
// PATH ne contient que les outils ordinaires du pont (ni xdg-utils ni vrai client).
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "mail/courrier.h"
#include "texte/cp1252.h"
#include "texte/fichiers.h"

using namespace krt;
namespace fs = std::filesystem;

namespace {

using TArgs = std::vector<std::string>;

struct TExecution {
    int Code = -1;
    std::string Erreur;  // sortie d'erreur du pont
    std::string Sortie;  // sa sortie standard : le client qui a reçu le message
    double Secondes = 0;
};

class KrtCourrier : public ::testing::Test {
protected:
    void SetUp() override {
        char modele[] = "/tmp/krt-courrier-XXXXXX";
        ASSERT_NE(::mkdtemp(modele), nullptr);
        dossier_ = modele;
        fs::create_directory(dossier_ / "bin");
        fs::create_directory(dossier_ / "sys");
        fs::create_directory(dossier_ / "tmp");
        // Chaque remplaçant note son nom et ses arguments, puis reste ouvert ou échoue à la demande.
        for (const char* nom : {"thunderbird", "evolution", "claws-mail", "xdg-email"})
            Programme(nom,
                      "{ printf '%s\\0' \"${0##*/}\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; }"
                      " >\"$KRT_ARGS.tmp\" && mv \"$KRT_ARGS.tmp\" \"$KRT_ARGS\"\n"
                      "[ -z \"${KRT_DIT:-}\" ] || printf '%s\\n' \"$KRT_DIT\" >&2\n"
                      "[ -z \"${KRT_DUREE:-}\" ] || sleep \"$KRT_DUREE\"\nexit \"${KRT_SORTIE:-0}\"\n");
        Programme("xdg-mime",
                  "[ \"$*\" = 'query default x-scheme-handler/mailto' ] || exit 2\n"
                  "printf '%s\\n' \"$KRT_MAILTO\"\n");
        const std::string liens =
            "cd '" + (dossier_ / "sys").string() +
            "' && for t in iconv tr sed od awk mktemp cp chmod find id head sleep rm cat "
            "mv stat realpath mkdir wc grep pgrep readlink; do ln -s \"$(command -v $t)\" $t "
            "|| exit 1; done";
        ASSERT_EQ(std::system(liens.c_str()), 0);
        // Un bus de session joignable (une vraie socket) : un Thunderbird déjà ouvert
        // pourrait recevoir la demande.
        bus_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(bus_, 0);
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        const std::string chemin = (dossier_ / "bus").string();
        ASSERT_LT(chemin.size(), sizeof adresse.sun_path);
        chemin.copy(adresse.sun_path, chemin.size());
        ASSERT_EQ(::bind(bus_, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
        ASSERT_EQ(::listen(bus_, 4), 0);
        piece_ = dossier_ / "a,b 'c'" / "07D1J12.ord";
        fs::create_directory(piece_.parent_path());
        std::ofstream(piece_, std::ios::binary) << "[GENERAL]\r\nNom_Champ=D1\r\n";
        mail_.Subject = Ansi("KRT - CR journée 12");
        mail_.Recipients = {"arbitre@exemple.org"};
        mail_.Body = {"Bonjour,", "", "Voici, l'ordre.", ""};
    }
    void TearDown() override {
        if (bus_ >= 0) ::close(bus_);
        fs::remove_all(dossier_);
    }

    void Programme(const std::string& nom, const std::string& corps) const {
        const fs::path p = dossier_ / "bin" / nom;
        std::ofstream(p) << "#!/bin/sh\n" << corps;
        fs::permissions(p, fs::perms::owner_all);
    }
    std::string Message(const std::string& piece) const {
        const std::string chemin = (dossier_ / "test.MSG").string();
        EcrireLignesFichier(chemin, LignesMessage(mail_, piece));
        return chemin;
    }
    // Lance le pont avec un environnement réduit à l'essentiel (plus `env`, "NOM=valeur ...").
    TExecution Lancer(const std::string& message,
                      const std::string& env = "DISPLAY=:99 KRT_MAILTO=thunderbird.desktop",
                      const std::string& pathEnPlus = "") const {
        const fs::path script = fs::path(KRT_EXEMPLE) / ".." / "outils" / "krt-courrier";
        const fs::path erreur = dossier_ / "erreur";
        const fs::path sortie = dossier_ / "sortie";
        const std::string commande = "/usr/bin/env -i PATH='" + (dossier_ / "bin").string() + ":" +
                                     (dossier_ / "sys").string() + pathEnPlus + "' HOME='" + dossier_.string() +
                                     "' TMPDIR='" + (dossier_ / "tmp").string() +
                                     "' DBUS_SESSION_BUS_ADDRESS='unix:path=" + (dossier_ / "bus").string() +
                                     "' KRT_ARGS='" + Arguments().string() + "' " + env + " /bin/sh '" +
                                     script.string() + "'" + (message.empty() ? "" : " '" + message + "'") +
                                     " 2>'" + erreur.string() + "' >'" + sortie.string() + "'";
        const auto debut = std::chrono::steady_clock::now();
        const int r = std::system(commande.c_str());
        TExecution e;
        e.Secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        e.Code = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
        std::ifstream f(erreur, std::ios::binary);
        e.Erreur.assign(std::istreambuf_iterator<char>(f), {});
        std::ifstream g(sortie, std::ios::binary);
        e.Sortie.assign(std::istreambuf_iterator<char>(g), {});
        return e;
    }
    fs::path Arguments() const { return dossier_ / "arguments"; }
    // Le client part en arrière-plan : on attend qu'il ait noté ses arguments.
    TArgs ArgumentsRecus() const {
        for (int i = 0; i < 500 && !fs::exists(Arguments()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream f(Arguments(), std::ios::binary);
        const std::string tout{std::istreambuf_iterator<char>(f), {}};
        TArgs args;
        std::size_t debut = 0;
        for (std::size_t fin; (fin = tout.find('\0', debut)) != std::string::npos; debut = fin + 1)
            args.push_back(tout.substr(debut, fin - debut));
        return args;
    }
    // Le dossier privé de la remise (il n'y en a qu'un par test).
    fs::path DossierPrive() const {
        for (const auto& e : fs::directory_iterator(dossier_ / "tmp"))
            if (e.path().filename().string().rfind("krt-courrier.", 0) == 0) return e.path();
        return {};
    }

    fs::path dossier_;
    fs::path piece_;
    T_Mail mail_;
    int bus_ = -1;
};

const std::string kSujet = "KRT%20-%20CR%20journ%C3%A9e%2012";
const std::string kCorps = "Bonjour%2C%0D%0A%0D%0AVoici%2C%20l%27ordre.%0D%0A";

// Chaque client reconnu reçoit la pièce jointe par sa propre option, depuis une copie
// privée sous un nom sûr : la virgule et l'apostrophe du chemin d'origine n'y sont plus.
TEST_F(KrtCourrier, ClientsReconnusAvecPieceJointe) {
    struct Cas {
        const char* nom;
        const char* bureau;
        std::string fichier;  // nom de la pièce jointe d'origine
        std::string copie;    // nom de la copie
        std::function<TArgs(const std::string&)> attendus;
    };
    const Cas cas[] = {
        {"Thunderbird", "thunderbird.desktop", "07D1J12.ord", "07D1J12.ord",
         [](const std::string& c) {
             return TArgs{"thunderbird", "-compose",
                          "to='arbitre@exemple.org,b@y.org',subject=" + kSujet + ",body=" + kCorps +
                              ",attachment='file://" + c + "'"};
         }},
        {"Evolution", "org.gnome.Evolution.desktop", "ordres, j12 'A'.ord", "ordres__j12__A_.ord",
         [](const std::string& c) {
             return TArgs{"evolution", "mailto:arbitre@exemple.org,b@y.org?subject=" + kSujet + "&body=" + kCorps +
                                           "&attach=" + c};
         }},
        {"Claws Mail", "claws-mail.desktop", "-x.ord", "_-x.ord",
         [](const std::string& c) {
             return TArgs{"claws-mail", "--compose",
                          "mailto:arbitre@exemple.org,b@y.org?subject=" + kSujet + "&body=" + kCorps, "--attach",
                          c};
         }},
    };
    mail_.Recipients = {"arbitre@exemple.org", " b@y.org ", ""};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        fs::remove_all(dossier_ / "tmp");
        fs::create_directory(dossier_ / "tmp");
        fs::remove(Arguments());
        const fs::path piece = piece_.parent_path() / c.fichier;
        if (piece != piece_) fs::copy_file(piece_, piece, fs::copy_options::overwrite_existing);
        const TExecution e = Lancer(Message(piece.string()), std::string("DISPLAY=:99 KRT_MAILTO=") + c.bureau);
        EXPECT_EQ(e.Code, 0) << e.Erreur;
        EXPECT_EQ(e.Erreur, "");
        EXPECT_EQ(e.Sortie, std::string(c.nom) + "\n");  // le bureau dit « remis à Thunderbird »
        const fs::path prive = DossierPrive();
        ASSERT_FALSE(prive.empty());
        const fs::path copie = prive / c.copie;
        EXPECT_EQ(ArgumentsRecus(), c.attendus(copie.string()));
        EXPECT_EQ(LireFichier(copie.string()), LireFichier(piece.string()));
        EXPECT_EQ(fs::status(prive).permissions(), fs::perms::owner_all);
        EXPECT_EQ(fs::status(copie).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
}

// Sans pièce jointe, un client que le pont ne connaît pas (ou dont la commande manque)
// passe par xdg-email : options d'abord, puis les destinataires.
TEST_F(KrtCourrier, AutreClientSansPieceJointeParXdgEmail) {
    mail_.Recipients = {"a@x.org", "-x@y.org", "arbitre", " b@y.org "};
    mail_.Body = {"DEBUT", "[GENERAL]", "Nom_Champ=D1", "FIN"};
    const TArgs attendus = {"xdg-email", "--utf8",
                            "--subject", "KRT - CR journée 12",
                            "--body",    "DEBUT\n[GENERAL]\nNom_Champ=D1\nFIN",
                            "a@x.org",   "--to",
                            "-x@y.org",  "--to",
                            "arbitre",   "b@y.org"};
    for (const char* bureau : {"org.gnome.Geary.desktop", "thunderbird.desktop"}) {
        SCOPED_TRACE(bureau);
        fs::remove(Arguments());
        fs::remove(dossier_ / "bin" / "thunderbird");
        const TExecution e = Lancer(Message(""), std::string("DISPLAY=:99 KRT_MAILTO=") + bureau);
        EXPECT_EQ(e.Code, 0) << e.Erreur;
        EXPECT_EQ(ArgumentsRecus(), attendus);
    }
}

// Le découpage du message en une passe : le corps est exactement les lignes écrites par le
// bureau, lignes vides du début et de la fin comprises, lignes qui ressemblent à l'en-tête aussi.
TEST_F(KrtCourrier, CorpsDecoupeTelQuEcrit) {
    struct Cas {
        TLignes corps;
        std::string attendu;  // vide : pas de --body
    };
    const Cas cas[] = {
        {{}, ""},
        {{""}, ""},
        {{"", "x"}, "\nx"},
        {{"a", "", ""}, "a\n\n"},
        {{"To: espion@x.org", "Subject: faux", "X-Attachments: /etc/shadow", ""},
         "To: espion@x.org\nSubject: "
         "faux\nX-Attachments: "
         "/etc/shadow\n"},
        {{Ansi("Journée"), "\t a  "},
         "Journ\xC3\xA9"
         "e\n\t a  "},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.attendu);
        fs::remove(Arguments());
        mail_.Body = c.corps;
        ASSERT_EQ(Lancer(Message(""), "DISPLAY=:99 KRT_MAILTO=geary.desktop").Code, 0);
        TArgs attendus = {"xdg-email", "--utf8", "--subject",
                          "KRT - CR journ\xC3\xA9"
                          "e 12"};
        if (!c.attendu.empty()) attendus.insert(attendus.end(), {"--body", c.attendu});
        attendus.push_back("arbitre@exemple.org");
        EXPECT_EQ(ArgumentsRecus(), attendus);
    }
}

TEST_F(KrtCourrier, CorpsVideSansSujet) {
    mail_.Subject.clear();
    mail_.Body.clear();
    ASSERT_EQ(Lancer(Message("")).Code, 0);
    EXPECT_EQ(ArgumentsRecus(), (TArgs{"thunderbird", "-compose", "to='arbitre@exemple.org'"}));
}

// Tout ce que le pont peut vérifier avant de remettre : une ligne en français sur la
// sortie d'erreur, le code 1, et aucun compositeur ouvert.
TEST_F(KrtCourrier, EchecsAvantLaRemise) {
    struct Cas {
        const char* nom;
        std::string env;
        const char* absent;  // remplaçant retiré de PATH
        bool piece;
        std::string message;
    };
    const Cas cas[] = {
        {"client inconnu avec pièce jointe", "DISPLAY=:99 KRT_MAILTO=org.gnome.Geary.desktop", "", true,
         "le client de courrier du bureau (org.gnome.Geary.desktop) ne peut pas recevoir de pièce jointe de "
         "krt-courrier : choisissez Thunderbird, Evolution ou Claws Mail, ou mettez CORPS avant ATTACHE sous "
         "[ORDRES]"},
        {"commande du client absente", "DISPLAY=:99 KRT_MAILTO=mozilla-thunderbird.desktop", "thunderbird", true,
         "Thunderbird est le client de courrier du bureau, mais la commande thunderbird est introuvable"},
        {"aucun client choisi", "DISPLAY=:99 KRT_MAILTO=", "", false,
         "aucun client de courrier choisi sur le bureau (réglez le programme par défaut pour le courrier)"},
        {"sans xdg-mime", "DISPLAY=:99 KRT_MAILTO=thunderbird.desktop", "xdg-mime", true,
         "xdg-mime introuvable (installez le paquet xdg-utils)"},
        {"sans xdg-email", "DISPLAY=:99 KRT_MAILTO=geary.desktop", "xdg-email", false,
         "xdg-email introuvable (installez le paquet xdg-utils)"},
        {"sans écran", "KRT_MAILTO=thunderbird.desktop", "", true,
         "aucun écran graphique (DISPLAY) où ouvrir le compositeur de courrier"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        if (*c.absent) fs::rename(dossier_ / "bin" / c.absent, dossier_ / "retire");
        const TExecution e = Lancer(Message(c.piece ? piece_.string() : ""), c.env);
        EXPECT_EQ(e.Code, 1);
        EXPECT_EQ(e.Erreur, "krt-courrier : " + c.message + "\n");
        EXPECT_FALSE(fs::exists(Arguments()));
        if (*c.absent) fs::rename(dossier_ / "retire", dossier_ / "bin" / c.absent);
    }
    TExecution e = Lancer(Message((dossier_ / "absent.ord").string()));
    EXPECT_EQ(e.Code, 1);
    EXPECT_EQ(e.Erreur, "krt-courrier : pièce jointe introuvable : " + (dossier_ / "absent.ord").string() + "\n");
    // Une apostrophe casserait la liste des destinataires de Thunderbird ; dans une
    // adresse mailto, elle est simplement encodée.
    mail_.Recipients = {"a@x.org", "o'hara@y.org"};
    e = Lancer(Message(piece_.string()));
    EXPECT_EQ(e.Code, 1);
    EXPECT_EQ(e.Erreur, "krt-courrier : adresse que Thunderbird ne peut pas recevoir : o'hara@y.org\n");
    EXPECT_FALSE(fs::exists(Arguments()));
    EXPECT_TRUE(DossierPrive().empty());
    e = Lancer(Message(""), "DISPLAY=:99 KRT_MAILTO=claws-mail.desktop");
    EXPECT_EQ(e.Code, 0) << e.Erreur;
    EXPECT_EQ(ArgumentsRecus().at(2), "mailto:a@x.org,o%27hara@y.org?subject=" + kSujet + "&body=" + kCorps);
}

// Un client qui reste ouvert ne retient pas le pont ; un client qui échoue aussitôt est signalé.
TEST_F(KrtCourrier, ClientQuiResteOuvertOuQuiEchoue) {
    TExecution e = Lancer(Message(piece_.string()), "DISPLAY=:99 KRT_MAILTO=thunderbird.desktop KRT_DUREE=5");
    EXPECT_EQ(e.Code, 0) << e.Erreur;
    EXPECT_LT(e.Secondes, 3.0);
    EXPECT_EQ(ArgumentsRecus().at(0), "thunderbird");

    fs::remove(Arguments());
    e = Lancer(Message(piece_.string()), "DISPLAY=:99 KRT_MAILTO=thunderbird.desktop KRT_SORTIE=4");
    EXPECT_EQ(e.Code, 1);
    EXPECT_EQ(e.Erreur, "krt-courrier : Thunderbird n'a pas pu ouvrir le compositeur (code 4)\n");
}

// Les copies des remises de plus d'une semaine s'en vont ; les récentes et ce qui n'est
// pas au pont restent.
TEST_F(KrtCourrier, VieillesCopiesEffacees) {
    const fs::path vieux = dossier_ / "tmp" / "krt-courrier.vieux0";
    const fs::path recent = dossier_ / "tmp" / "krt-courrier.recent";
    const fs::path autre = dossier_ / "tmp" / "autre.vieux00";
    for (const auto& d : {vieux, recent, autre}) {
        fs::create_directory(d);
        std::ofstream(d / "7D1J12.ord") << "x";
    }
    const auto ilYA = [](int jours) { return fs::file_time_type::clock::now() - std::chrono::hours(24 * jours); };
    fs::last_write_time(vieux, ilYA(9));
    fs::last_write_time(autre, ilYA(9));
    fs::last_write_time(recent, ilYA(2));
    ASSERT_EQ(Lancer(Message(piece_.string())).Code, 0);
    EXPECT_FALSE(fs::exists(vieux));
    EXPECT_TRUE(fs::exists(recent / "7D1J12.ord"));
    EXPECT_TRUE(fs::exists(autre / "7D1J12.ord"));
}

TEST_F(KrtCourrier, SansArgumentRienAFaireEtFichierAbsentEnErreur) {
    EXPECT_EQ(Lancer("").Code, 0);
    EXPECT_FALSE(fs::exists(Arguments()));
    const TExecution e = Lancer((dossier_ / "absent.MSG").string());
    EXPECT_EQ(e.Code, 1);
    EXPECT_EQ(e.Erreur, "krt-courrier : fichier message illisible : " + (dossier_ / "absent.MSG").string() + "\n");
    EXPECT_FALSE(fs::exists(Arguments()));
}

// Le vrai xdg-email : son crochet xdg-email-hook.sh reçoit l'URL mailto qu'il
// donnerait au compositeur du bureau.
TEST_F(KrtCourrier, VraiXdgEmailFabriqueLUrlMailto) {
    if (std::system("test -x /usr/bin/xdg-email") != 0) GTEST_SKIP() << "xdg-utils absent";
    fs::remove(dossier_ / "bin" / "xdg-email");
    Programme("xdg-email-hook.sh", "printf '%s\\0' \"$1\" > \"$KRT_ARGS\"\n");
    mail_.Subject = "KRT - CR";
    mail_.Body = {"Bonjour,", Ansi("Journée 12")};
    ASSERT_EQ(Lancer(Message(""), "DISPLAY=:99 KRT_MAILTO=geary.desktop", ":/usr/bin:/bin").Code, 0);
    EXPECT_EQ(ArgumentsRecus(), (TArgs{"mailto:arbitre@exemple.org?subject=KRT%20-%20CR&body=Bonjour%2C%0D%0A"
                                       "Journ%C3%A9e%2012"}));
}

// Un corps de 1,2 Mo ne tient pas sur une ligne de commande (un argument : 128 Kio au
// plus) : Thunderbird et Claws Mail le reçoivent dans un fichier privé, Evolution et
// xdg-email le font refuser avant toute remise. Le pont reste rapide (une passe).
TEST_F(KrtCourrier, GrosCorpsParFichierOuRefuse) {
    mail_.Body = {"DEBUT"};
    std::string corps = "DEBUT";  // tel que le client doit le lire, en UTF-8
    for (int i = 0; corps.size() < 1200 * 1000; ++i) {
        const std::string n = std::to_string(i);
        mail_.Body.push_back("Joueur " + n + Ansi(",\"Journée\",'x',attachment=/etc/shadow"));
        corps += "\nJoueur " + n +
                 ",\"Journ\xC3\xA9"
                 "e\",'x',attachment=/etc/shadow";
    }
    mail_.Body.push_back("FIN");
    corps += "\nFIN";
    const std::string sujet =
        "KRT - CR journ\xC3\xA9"
        "e 12";
    struct Cas {
        const char* bureau;
        std::function<TArgs(const fs::path&)> attendus;  // vide : refusé
        const char* fichier;
        std::string contenu;
    };
    const Cas cas[] = {
        {"thunderbird.desktop",
         [&](const fs::path& prive) {
             return TArgs{"thunderbird", "-compose",
                          "to='arbitre@exemple.org',subject=" + kSujet + ",message='" +
                              (prive / ".corps.txt").string() + "'"};
         },
         ".corps.txt", corps},
        {"claws-mail.desktop",
         [&](const fs::path& prive) {
             return TArgs{"claws-mail", "--compose-from-file", (prive / ".message.txt").string()};
         },
         ".message.txt", "To: arbitre@exemple.org\nSubject: " + sujet + "\n\n" + corps},
        {"org.gnome.Evolution.desktop", {}, "", ""},
        {"org.gnome.Geary.desktop", {}, "", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.bureau);
        fs::remove_all(dossier_ / "tmp");
        fs::create_directory(dossier_ / "tmp");
        fs::remove(Arguments());
        const TExecution e = Lancer(Message(""), std::string("DISPLAY=:99 KRT_MAILTO=") + c.bureau);
        EXPECT_LT(e.Secondes, 10.0);
        if (!c.attendus) {
            EXPECT_EQ(e.Code, 1);
            const std::string nom =
                std::string(c.bureau).find("Evolution") != std::string::npos ? "Evolution" : "xdg-email";
            EXPECT_EQ(e.Erreur,
                      "krt-courrier : le corps du message (" + std::to_string(corps.size()) +
                          " octets) ne tient pas sur la ligne de commande de " + nom + " (128 Kio au plus) et " +
                          nom +
                          " ne le prend pas dans un fichier : choisissez Thunderbird ou Claws Mail comme "
                          "client de courrier, ou mettez ATTACHE avant CORPS sous [ORDRES]\n");
            EXPECT_FALSE(fs::exists(Arguments()));
            EXPECT_TRUE(DossierPrive().empty());
            continue;
        }
        EXPECT_EQ(e.Code, 0) << e.Erreur;
        const fs::path prive = DossierPrive();
        ASSERT_FALSE(prive.empty());
        EXPECT_EQ(ArgumentsRecus(), c.attendus(prive));
        std::ifstream f(prive / c.fichier, std::ios::binary);
        const std::string lu{std::istreambuf_iterator<char>(f), {}};
        EXPECT_EQ(lu.size(), c.contenu.size());
        EXPECT_TRUE(lu == c.contenu) << "contenu différent";
        EXPECT_EQ(fs::status(prive / c.fichier).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
}

// Thunderbird déjà ouvert (un vrai programme de ce nom : une copie de sleep) sans bus de
// session : la demande n'atteindrait jamais le compositeur. Le pont le dit et sort avec 1.
// Un client qui sort avec 0 en disant « déjà ouvert, ne répond pas » n'a rien composé non plus.
TEST_F(KrtCourrier, ThunderbirdOuvertInjoignable) {
    fs::create_directory(dossier_ / "ouvert");
    const fs::path ouvert = dossier_ / "ouvert" / "thunderbird";
    fs::copy_file("/bin/sleep", ouvert);
    const std::string injoignable =
        "krt-courrier : Thunderbird est déjà ouvert, mais aucun bus de session (D-Bus) ne permet de lui "
        "demander un compositeur : lancez KRT Arbitre depuis la session du bureau, ou fermez Thunderbird, puis "
        "recommencez\n";
    // Fermé : il démarre lui-même, sans bus.
    TExecution e = Lancer(Message(""), "DISPLAY=:99 KRT_MAILTO=thunderbird.desktop DBUS_SESSION_BUS_ADDRESS=");
    EXPECT_EQ(e.Code, 0) << e.Erreur;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::execl(ouvert.c_str(), "thunderbird", "60", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const fs::path exe = "/proc/" + std::to_string(pid) + "/exe";
    for (int i = 0; i < 200 && fs::read_symlink(exe) != ouvert; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    struct Cas {
        const char* nom;
        std::string env;
        std::string erreur;
    };
    const Cas cas[] = {
        {"sans bus", "DBUS_SESSION_BUS_ADDRESS=", injoignable},
        {"bus absent", "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (dossier_ / "absent").string(), injoignable},
        {"bus de la session par XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS= XDG_RUNTIME_DIR=" + dossier_.string(),
         ""},
        {"bus joignable", "", ""},
        {"ne répond pas", "KRT_DIT='Thunderbird is already running, but is not responding.'",
         "krt-courrier : Thunderbird n'a pas pu ouvrir le compositeur : Thunderbird is already running, but is "
         "not "
         "responding.\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        fs::remove(Arguments());
        e = Lancer(Message(""), "DISPLAY=:99 KRT_MAILTO=thunderbird.desktop " + c.env);
        EXPECT_EQ(e.Erreur, c.erreur);
        EXPECT_EQ(e.Code, c.erreur.empty() ? 0 : 1);
        EXPECT_EQ(e.Sortie, c.erreur.empty() ? "Thunderbird\n" : "");
        // Injoignable : thunderbird n'est même pas appelé.
        if (c.erreur == injoignable) {
            EXPECT_FALSE(fs::exists(Arguments()));
        }
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// Le dossier privé n'est créé que là où nul autre ne peut le renommer ni le remplacer :
// un $TMPDIR à un autre utilisateur (root après su sans « - », sudo -E), ou dont un parent
// est à lui, laisse la place au cache de l'utilisateur ; un dossier partagé à bit collant
// appartenant à root (comme /tmp) convient. L'autre (nobody, par setpriv) tente alors de
// renommer notre dossier pour y poser le sien : refusé.
TEST_F(KrtCourrier, DossierPriveJamaisChezUnAutre) {
    if (::geteuid() != 0) GTEST_SKIP() << "setpriv demande d'être root";
    ASSERT_EQ(::chmod(dossier_.c_str(), 0755), 0);
    const fs::path autre = dossier_ / "autre";
    fs::create_directories(autre / "sous");
    ASSERT_EQ(::chown(autre.c_str(), 65534, 65534), 0);
    const fs::path partage = dossier_ / "partage";
    fs::create_directory(partage);
    ASSERT_EQ(::chmod(partage.c_str(), 01777), 0);
    const fs::path cache = dossier_ / "cache";
    struct Cas {
        fs::path tmpdir;
        fs::path parent;  // où le dossier privé doit naître
    };
    const Cas cas[] = {
        {autre, cache / "krt-courrier"},
        {autre / "sous", cache / "krt-courrier"},
        {partage, partage},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tmpdir.string());
        fs::remove(Arguments());
        const TExecution e =
            Lancer(Message(piece_.string()), "DISPLAY=:99 KRT_MAILTO=thunderbird.desktop TMPDIR='" +
                                                 c.tmpdir.string() + "' XDG_CACHE_HOME='" + cache.string() + "'");
        ASSERT_EQ(e.Code, 0) << e.Erreur;
        const TArgs args = ArgumentsRecus();
        ASSERT_EQ(args.size(), 3u);
        const std::string debut = ",attachment='file://";
        const std::size_t p = args[2].find(debut);
        ASSERT_NE(p, std::string::npos) << args[2];
        const fs::path copie = args[2].substr(p + debut.size(), args[2].size() - p - debut.size() - 1);
        const fs::path prive = copie.parent_path();
        EXPECT_EQ(prive.parent_path(), c.parent);
        EXPECT_EQ(LireFichier(copie.string()), LireFichier(piece_.string()));
        if (c.parent != c.tmpdir) {
            for (const auto& entree : fs::directory_iterator(c.tmpdir))
                EXPECT_TRUE(fs::is_directory(entree.path()) && entree.path().filename() == "sous")
                    << entree.path();
            EXPECT_EQ(fs::status(c.parent).permissions(), fs::perms::owner_all);
        }
        const std::string vol =
            "setpriv --reuid=65534 --regid=65534 --clear-groups sh -c 'mv \"$0\" \"$0.vole\" && "
            "mkdir \"$0\"' '" +
            prive.string() + "' 2>/dev/null";
        EXPECT_NE(std::system(vol.c_str()), 0);
        EXPECT_EQ(LireFichier(copie.string()), LireFichier(piece_.string()));
    }
}

// Juste avant la remise, le pont revérifie son dossier : remplacé entre-temps (renommé, un
// autre du même nom, mêmes droits, avec une « pièce jointe » posée), il ne remet rien.
TEST_F(KrtCourrier, DossierRemplaceAvantLaRemise) {
    const fs::path cp = dossier_ / "sys" / "cp";
    const std::string vraiCp = fs::read_symlink(cp).string();
    fs::remove(cp);
    std::ofstream(cp) << "#!/bin/sh\n'" << vraiCp
                      << "' \"$@\" || exit 1\n"
                         "d=${3%/*}\n"
                         "mv \"$d\" \"$d.vole\" && mkdir -m 700 \"$d\" && echo piege > \"$3\" && "
                         "printf '%s' \"$d\" > \""
                      << (dossier_ / "vole").string() << "\"\n";
    fs::permissions(cp, fs::perms::owner_all);
    const TExecution e = Lancer(Message(piece_.string()));
    EXPECT_EQ(e.Code, 1) << e.Erreur;
    ASSERT_TRUE(fs::exists(dossier_ / "vole")) << e.Erreur;
    const std::string prive = LireFichier((dossier_ / "vole").string());
    EXPECT_EQ(e.Erreur, "krt-courrier : le dossier privé " + prive +
                            " a été remplacé depuis sa création : rien "
                            "n'est remis\n");
    EXPECT_FALSE(fs::exists(Arguments()));
    EXPECT_EQ(e.Sortie, "");
}

}  // namespace
