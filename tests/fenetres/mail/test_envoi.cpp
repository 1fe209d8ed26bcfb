#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include <sys/stat.h>

#include "fenetres/fixture.h"
#include "mail/envoi.h"
#include "ui/codec.h"
#include "ui/plateforme_linux.h"

namespace krt {
namespace {

const std::string kMessageTexte =
    "Bonjour,\r\n\r\nVoici les ordres de la journ\xE9"
    "e.\r\n";
const std::string kArbitre = "00,\"Arbitre\",arbitre@exemple.org,\r\n";

// Le championnat d'exemple, son krt.ini retouché ; le dossier temporaire du système
// (où va le fichier message) est propre à chaque test.
class CourrierEnvoi : public TFixtureFenetres {
protected:
    void SetUp() override {
        TFixtureFenetres::SetUp();
        DossierTemporairePropre();
        Recommencer();
    }
    // Un nouveau départ dans le même test (tables de cas).
    void Recommencer() {
        principale_.reset();
        services_ = TFauxServices();
        dialogues_ = TFauxDialogues();
        OublierFichierMessage();
        CopierExemple();
        Ecrire("krtmess.ini", kMessageTexte);
        ordres_ = Copier("courrier/7D1J12.ord");
    }
    void Mode(const std::string& mode) {
        RemplacerDansIni("[ORDRES]\r\nATTACHE CORPS\r\n", "[ORDRES]\r\n" + mode + "\r\n");
    }
    // Le fichier message de la dernière remise (un nom neuf à chaque remise).
    QString FichierRemis() const { return QString::fromStdString(FichierMessageRemis()); }
    std::string Entete(const std::string& piece) const {
        return "To: arbitre@exemple.org;\r\nFrom: \r\nSubject: KRT - CR\r\nX-Attachments: " + piece + "\r\n\r\n";
    }
    std::string CorpsOrdres() const { return "DEBUT\r\n" + Lire(ordres_) + "FIN\r\n"; }

    QString ordres_;
};

TEST_F(CourrierEnvoi, PieceJointeLeClientLanceSeulPuisAvecLeFichier) {
    Demarrer();
    dialogues_.Ouvertures = {ordres_};
    Declencher("EnvoyerOrdres1");
    ASSERT_EQ(dialogues_.AppelsOuvrir.size(), 1u);
    EXPECT_EQ(dialogues_.AppelsOuvrir[0].Titre, QString::fromUtf8("Ouvrir Fichier d'ordres à envoyer"));
    EXPECT_EQ(dialogues_.AppelsOuvrir[0].Filtre, "Fichier Equipe (*.ord)|*.ord");
    ASSERT_EQ(services_.Lancements.size(), 2u);
    EXPECT_EQ(services_.Lancements[0].Programme, "krt-courrier");
    EXPECT_TRUE(services_.Lancements[0].Arguments.empty());
    EXPECT_EQ(services_.Lancements[1].Programme, "krt-courrier");
    EXPECT_EQ(services_.Lancements[1].Arguments, (std::vector<std::string>{FichierRemis().toStdString()}));
    EXPECT_EQ(Lire(FichierRemis()), Entete(ordres_.toStdString()) + kMessageTexte + "\r\n");
    // Un nom en ".MSG", lisible du seul arbitre, dans un dossier où lui seul entre.
    EXPECT_TRUE(FichierRemis().endsWith(".MSG"));
    struct stat etat {};
    ASSERT_EQ(::stat(FichierRemis().toUtf8().constData(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFileInfo(FichierRemis()).absolutePath().toUtf8().constData(), &etat), 0);
    EXPECT_EQ(etat.st_mode & 0777, 0700u);
    EXPECT_EQ(etat.st_uid, ::geteuid());
    EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("Envoyé!")});
    EXPECT_TRUE(principale_->Ouvrir().NomFichier.isEmpty());
    EXPECT_TRUE(principale_->Ouvrir().Filtre.isEmpty());
}

TEST_F(CourrierEnvoi, OrdresDansLeCorpsSelonLeMode) {
    for (const char* mode : {"CORPS ATTACHE", "ATTACHE", "ni l'un ni l'autre"}) {
        SCOPED_TRACE(mode);
        Recommencer();
        Mode(mode);
        Demarrer();
        dialogues_.Ouvertures = {ordres_};
        Declencher("BtnMail");
        ASSERT_EQ(services_.Lancements.size(), 2u);
        EXPECT_EQ(Lire(FichierRemis()), Entete("") + CorpsOrdres() + "\r\n");
        EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("Envoyé !")});
    }
}

TEST_F(CourrierEnvoi, CorpsSeulEnPieceJointe) {
    Mode("CORPS");
    Demarrer();
    dialogues_.Ouvertures = {ordres_};
    Declencher("EnvoyerOrdres1");
    EXPECT_EQ(Lire(FichierRemis()), Entete(ordres_.toStdString()) + kMessageTexte + "\r\n");
    EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("Envoyé!")});
}

TEST_F(CourrierEnvoi, ClientDejaOuvertLanceUneSeuleFois) {
    for (const char* titre : {"Eudora pro", "Eudora Deriv"}) {
        SCOPED_TRACE(titre);
        Recommencer();
        services_.FenetresOuvertes = {titre};
        Demarrer();
        dialogues_.Ouvertures = {ordres_};
        Declencher("EnvoyerOrdres1");
        ASSERT_EQ(services_.Lancements.size(), 1u);
        EXPECT_EQ(services_.Lancements[0].Arguments, (std::vector<std::string>{FichierRemis().toStdString()}));
    }
}

TEST_F(CourrierEnvoi, LancementImpossible) {
    services_.ResultatLancement = 2;
    Demarrer();
    dialogues_.Ouvertures = {ordres_};
    Declencher("EnvoyerOrdres1");
    EXPECT_EQ(services_.Lancements.size(), 2u);
    // Seul puis avec le fichier, le même échec : une seule boîte, qui nomme le programme.
    EXPECT_EQ(dialogues_.Messages,
              QStringList{QString::fromUtf8("Impossible de lancer Eudora\n\rErreur 2\nkrt-courrier")});
    ASSERT_EQ(services_.Lancements[1].Arguments.size(), 1u);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(services_.Lancements[1].Arguments[0])));
}

TEST_F(CourrierEnvoi, SansLigneDeLArbitreErreurDEnvoi) {
    struct Cas {
        const char* nom;
        std::string apres;
    };
    const Cas cas[] = {{"absente", "01,\"Arbitre bis\",x@y,\r\n"}, {"derniere", ""}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Recommencer();
        if (c.apres.empty()) {
            // La ligne de l'arbitre finit le fichier.
            std::string ini = Lire(Chemin("krt.ini"));
            Ecrire("krt.ini", ini.substr(0, ini.find(kArbitre) + kArbitre.size()));
        } else {
            RemplacerDansIni(kArbitre, c.apres);
        }
        QFile::remove(Chemin("krtmess.ini"));
        Demarrer();
        dialogues_.Ouvertures = {ordres_};
        Declencher("EnvoyerOrdres1");
        EXPECT_TRUE(services_.Lancements.empty());
        EXPECT_EQ(dialogues_.Messages, QStringList{"Erreur d'envoi"});
        // Le message a été préparé avant : krtmess.ini existe désormais, vide.
        EXPECT_TRUE(QFile::exists(Chemin("krtmess.ini")));
        EXPECT_EQ(Lire(Chemin("krtmess.ini")), "");
    }
}

// Le fichier message est en Windows-1252 : un chemin qui n'y tient pas est refusé avant
// tout (rien n'est écrit ni lancé) ; un chemin accentué de Windows-1252 passe intact.
TEST_F(CourrierEnvoi, CheminHorsWindows1252Refuse) {
    ASSERT_TRUE(QDir(dossier_.path()).mkpath(QString::fromUtf8("Łódź")));
    ASSERT_TRUE(QDir(dossier_.path()).mkpath(QString::fromUtf8("Général")));
    const QString refuse = Chemin(QString::fromUtf8("Łódź/7D1J12.ord"));
    const QString accepte = Chemin(QString::fromUtf8("Général/7D1J12.ord"));
    ASSERT_TRUE(QFile::copy(ordres_, refuse));
    ASSERT_TRUE(QFile::copy(ordres_, accepte));
    Demarrer();
    dialogues_.Ouvertures = {refuse};
    Declencher("EnvoyerOrdres1");
    EXPECT_TRUE(services_.Lancements.empty());
    EXPECT_FALSE(QFile::exists(FichierRemis()));
    EXPECT_EQ(
        dialogues_.Messages,
        QStringList{QString::fromUtf8("Le chemin de ce fichier d'ordres contient des caractères que le message "
                                      "ne peut pas porter (hors Windows-1252) :\n") +
                    refuse + QString::fromUtf8("\nRenommez ou déplacez le fichier, puis recommencez.")});

    dialogues_.Messages.clear();
    dialogues_.Ouvertures = {accepte};
    Declencher("EnvoyerOrdres1");
    EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("Envoyé!")});
    EXPECT_EQ(Lire(FichierRemis()), Entete(VersAnsi(accepte)) + kMessageTexte + "\r\n");
}

// "?" lui-même et les contrôles C1 des octets non définis tiennent en Windows-1252.
TEST(CodecEnAnsi, CaracteresQuiTiennent) {
    EXPECT_TRUE(EnAnsi(QString::fromUtf8("/a/Général?€\u0081ÿ")));
    EXPECT_TRUE(EnAnsi(QString()));
    for (const char* texte : {"Łódź", "a\u2192b", "\U0001F600", "\u0100"}) {
        SCOPED_TRACE(texte);
        EXPECT_FALSE(EnAnsi(QString::fromUtf8(texte)));
    }
}

TEST_F(CourrierEnvoi, DialogueAnnuleRienNeSePasse) {
    Demarrer();
    dialogues_.Ouvertures = {QString()};
    Declencher("EnvoyerOrdres1");
    EXPECT_TRUE(services_.Lancements.empty());
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
}

TEST_F(CourrierEnvoi, KrtIniIntrouvable) {
    Demarrer();
    ASSERT_TRUE(QFile::remove(Chemin("krt.ini")));
    dialogues_.Ouvertures = {ordres_};
    Declencher("EnvoyerOrdres1");
    EXPECT_TRUE(services_.Lancements.empty());
    EXPECT_EQ(dialogues_.Messages, QStringList{"Fichier introuvable\n" + Chemin("krt.ini")});
}

// Un vrai programme lancé par les vrais services du système : un petit client de
// test copie le fichier qu'il reçoit ; la copie doit être le message, octet pour octet.
class CourrierReel : public CourrierEnvoi {
protected:
    void DemarrerAvecClient() {
        const QString client = Ecrire("client.sh",
                                      "#!/bin/sh\n[ $# -ge 1 ] || exit 0\n"
                                      "cp \"$1\" \"$(dirname \"$0\")/copie.$$\" && "
                                      "mv \"$(dirname \"$0\")/copie.$$\" \"$(dirname \"$0\")/copie.msg\"\n");
        QFile::setPermissions(client, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        RemplacerDansIni("[EUDORA]\r\nkrt-courrier\r\n", "[EUDORA]\r\n" + client.toStdString() + "\r\n");
        principale_ = std::make_unique<TMenuPrincipal>(dialogues_, systeme_);
    }
    // Le programme lancé tourne après le retour du lancement : on attend sa copie.
    std::string Copie() {
        QElapsedTimer chrono;
        chrono.start();
        while (!QFile::exists(Chemin("copie.msg")) && chrono.elapsed() < 20000) QTest::qWait(20);
        return Lire(Chemin("copie.msg"));
    }
    TServicesLinux systeme_;
};

TEST_F(CourrierReel, PieceJointe) {
    DemarrerAvecClient();
    dialogues_.Ouvertures = {ordres_};
    Declencher("EnvoyerOrdres1");
    EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("Envoyé!")});
    EXPECT_EQ(Copie(), Entete(ordres_.toStdString()) + kMessageTexte + "\r\n");
}

TEST_F(CourrierReel, OrdresDansLeCorps) {
    Mode("CORPS ATTACHE");
    DemarrerAvecClient();
    dialogues_.Ouvertures = {ordres_};
    Declencher("EnvoyerOrdres1");
    EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("Envoyé !")});
    EXPECT_EQ(Copie(), Entete("") + CorpsOrdres() + "\r\n");
}

TEST_F(CourrierReel, MessageTexteVide) {
    Ecrire("krtmess.ini", "");
    DemarrerAvecClient();
    dialogues_.Ouvertures = {ordres_};
    Declencher("EnvoyerOrdres1");
    EXPECT_EQ(Copie(), Entete(ordres_.toStdString()) + "\r\n");
}

// Une variable d'environnement changée le temps d'un test, rendue même si le test s'arrête.
class TVariableTemporaire {
public:
    TVariableTemporaire(const char* nom, const QByteArray& valeur) : nom_(nom), ancienne_(qgetenv(nom)) {
        existait_ = qEnvironmentVariableIsSet(nom);
        qputenv(nom, valeur);
    }
    ~TVariableTemporaire() {
        if (existait_)
            qputenv(nom_, ancienne_);
        else
            qunsetenv(nom_);
    }
    TVariableTemporaire(const TVariableTemporaire&) = delete;
    TVariableTemporaire& operator=(const TVariableTemporaire&) = delete;

private:
    const char* nom_;
    QByteArray ancienne_;
    bool existait_ = false;
};

// Le pont vers le client de courrier qui échoue : sa ligne d'erreur remplace "Envoyé!",
// le fichier message ne traîne pas, et le bureau continue de vivre pendant l'attente.
class CourrierEchec : public CourrierEnvoi {
protected:
    // Un client qui ne fait rien seul et exécute `avecFichier` quand il reçoit le message.
    void DemarrerAvec(const std::string& avecFichier, IServicesPlateforme& services) {
        const QString client = Ecrire("client.sh", "#!/bin/sh\n[ $# -ge 1 ] || exit 0\n" + avecFichier + "\n");
        QFile::setPermissions(client, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        RemplacerDansIni("[EUDORA]\r\nkrt-courrier\r\n", "[EUDORA]\r\n" + client.toStdString() + "\r\n");
        principale_ = std::make_unique<TMenuPrincipal>(dialogues_, services);
    }
    TServicesLinux systeme_;
};

TEST_F(CourrierEchec, LeMessageDuPontRemplaceEnvoye) {
    struct Cas {
        const char* nom;
        std::string script;
        const char* attendu;
    };
    const Cas cas[] = {
        {"message", "echo 'bruit' >&2; echo 'krt-courrier : pièce jointe introuvable : /x.ord' >&2; exit 1",
         "krt-courrier : pièce jointe introuvable : /x.ord"},
        {"message hors Windows-1252", "printf 'Łódź introuvable\\n\\n' >&2; exit 2", "?ód? introuvable"},
        {"muet", "exit 3", "Le client de courrier s'est arrêté en erreur (code 3)"},
        {"tué", "kill -9 $$", "Le client de courrier s'est arrêté brutalement"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Recommencer();
        DemarrerAvec(c.script, systeme_);
        dialogues_.Ouvertures = {ordres_};
        Declencher("EnvoyerOrdres1");
        EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8(c.attendu)});
        EXPECT_FALSE(QFile::exists(FichierRemis()));
    }
}

// Le vrai pont, avec une pièce jointe qui a disparu : il le dit avant d'ouvrir quoi que ce soit.
TEST_F(CourrierEchec, VraiPontPieceJointeIntrouvable) {
    const std::string pont =
        QDir(QString(KRT_EXEMPLE) + "/../outils").absoluteFilePath("krt-courrier").toStdString();
    RemplacerDansIni("[EUDORA]\r\nkrt-courrier\r\n", "[EUDORA]\r\n" + pont + "\r\n");
    principale_ = std::make_unique<TMenuPrincipal>(dialogues_, systeme_);
    ASSERT_TRUE(QFile::remove(ordres_));
    dialogues_.Ouvertures = {ordres_};
    Declencher("EnvoyerOrdres1");
    EXPECT_EQ(dialogues_.Messages,
              QStringList{QString::fromUtf8("krt-courrier : pièce jointe introuvable : ") + ordres_});
    EXPECT_FALSE(QFile::exists(FichierRemis()));
}

// Un client qui reste ouvert compte comme lancé dès la fin de l'attente ; pendant
// l'attente, la boucle d'événements tourne (un minuteur se déclenche).
TEST_F(CourrierEchec, ClientQuiResteOuvertCompteCommeLance) {
    TServicesLinux attenteCourte(300);
    DemarrerAvec("exec sleep 5", attenteCourte);
    bool minuteur = false;
    QTimer::singleShot(50, [&minuteur] { minuteur = true; });
    dialogues_.Ouvertures = {ordres_};
    QElapsedTimer chrono;
    chrono.start();
    Declencher("EnvoyerOrdres1");
    EXPECT_LT(chrono.elapsed(), 5000);
    EXPECT_TRUE(minuteur);
    EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("Envoyé!")});
    EXPECT_TRUE(QFile::exists(FichierRemis()));
}

// Un nom nu se cherche dans PATH ; un chemin avec "/" sert tel quel, même s'il existe
// un programme de ce nom dans PATH.
TEST_F(CourrierEchec, NomNuChercheDansPath) {
    ASSERT_TRUE(QDir(dossier_.path()).mkdir("bin"));
    const QString client = Ecrire("bin/client-krt",
                                  "#!/bin/sh\n[ $# -ge 1 ] || exit 0\n"
                                  "echo 'client de PATH' >&2; exit 1\n");
    QFile::setPermissions(client, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString autre = Ecrire("client-krt",
                                 "#!/bin/sh\n[ $# -ge 1 ] || exit 0\n"
                                 "echo 'client du dossier' >&2; exit 1\n");
    QFile::setPermissions(autre, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Ecrire("bin/pas-executable", "#!/bin/sh\n");
    const TVariableTemporaire path("PATH", Chemin("bin").toUtf8() + ":" + qgetenv("PATH"));
    struct Cas {
        std::string eudora;
        QStringList attendus;
    };
    const QString introuvable = QString::fromUtf8("Impossible de lancer Eudora\n\rErreur 2\n");
    const QString nonExecutable = QString::fromUtf8("Impossible de lancer Eudora\n\rErreur 5\n");
    const Cas cas[] = {
        {"client-krt", {"client de PATH"}},
        {"./client-krt", {"client du dossier"}},
        {autre.toStdString(), {"client du dossier"}},
        {"absent-krt", {introuvable + "absent-krt"}},
        {"pas-executable", {nonExecutable + "pas-executable"}},
        {"", {introuvable + QString::fromUtf8("(aucun programme sous [EUDORA] dans krt.ini)")}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.eudora);
        Recommencer();
        RemplacerDansIni("[EUDORA]\r\nkrt-courrier\r\n", "[EUDORA]\r\n" + c.eudora + "\r\n");
        principale_ = std::make_unique<TMenuPrincipal>(dialogues_, systeme_);
        dialogues_.Ouvertures = {ordres_};
        Declencher("EnvoyerOrdres1");
        EXPECT_EQ(dialogues_.Messages, c.attendus);
    }
}

// De bout en bout avec le krt.ini d'exemple ([EUDORA] = krt-courrier, cherché dans PATH) :
// le vrai pont reçoit le message et donne à Thunderbird (un remplaçant qui note ses
// arguments) la copie privée de la pièce jointe, prise dans un dossier à virgule.
TEST_F(CourrierEchec, VraiPontJusquAuCompositeur) {
    ASSERT_TRUE(QDir(dossier_.path()).mkpath("bin"));
    ASSERT_TRUE(QDir(dossier_.path()).mkpath("a,b"));
    const QString ordres = Chemin("a,b/7D1J12.ord");
    ASSERT_TRUE(QFile::copy(ordres_, ordres));
    const QString arguments = Chemin("arguments");
    const QString thunderbird = Ecrire("bin/thunderbird",
                                       "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done "
                                       ">'" +
                                           arguments.toStdString() + ".tmp'\nmv '" + arguments.toStdString() +
                                           ".tmp' '" + arguments.toStdString() + "'\n");
    const QString xdgMime = Ecrire("bin/xdg-mime", "#!/bin/sh\necho thunderbird.desktop\n");
    for (const QString& p : {thunderbird, xdgMime})
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString outils = QDir(QString(KRT_EXEMPLE) + "/../outils").absolutePath();
    {
        const TVariableTemporaire path("PATH",
                                       Chemin("bin").toUtf8() + ":" + outils.toUtf8() + ":" + qgetenv("PATH"));
        const TVariableTemporaire ecran("DISPLAY", ":99");
        principale_ = std::make_unique<TMenuPrincipal>(dialogues_, systeme_);
        dialogues_.Ouvertures = {ordres};
        Declencher("EnvoyerOrdres1");
    }
    EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("Envoyé!")});
    QElapsedTimer chrono;
    chrono.start();
    while (!QFile::exists(arguments) && chrono.elapsed() < 5000) QTest::qWait(20);
    const QStringList recus = QString::fromStdString(Lire(arguments)).split(QChar(0), Qt::SkipEmptyParts);
    ASSERT_EQ(recus.size(), 2);
    EXPECT_EQ(recus[0], "-compose");
    const QRegularExpression attendu(
        "^to='arbitre@exemple.org',subject=KRT%20-%20CR,body=Bonjour%2C%0D%0A%0D%0AVoici%20les%20ordres%20de%20la%"
        "20"
        "journ%C3%A9e.,attachment='file://(" +
        QRegularExpression::escape(Chemin("tmp")) +
        "/krt-courrier\\.\\w{6}/"
        "7D1J12\\.ord)'$");
    const auto r = attendu.match(recus[1]);
    ASSERT_TRUE(r.hasMatch()) << recus[1].toStdString();
    EXPECT_EQ(Lire(r.captured(1)), Lire(ordres_));
}

// Le bureau attend la fin du pont, pas une durée fixe : un pont qui vérifie encore quand la
// courte attente est passée n'est pas un succès ; son refus arrive dans la boîte, et
// « Envoyé! » seulement quand il a remis le message.
TEST_F(CourrierEchec, LePontEstAttenduJusquASaFin) {
    ASSERT_TRUE(QDir(dossier_.path()).mkpath("pont"));
    struct Cas {
        const char* nom;
        std::string script;
        QStringList attendus;
    };
    const Cas cas[] = {
        {"refus tardif",
         "sleep 1.5; echo 'krt-courrier : Thunderbird est déjà ouvert, mais injoignable' >&2; exit 1",
         {QString::fromUtf8("krt-courrier : Thunderbird est déjà ouvert, mais injoignable")}},
        {"remise tardive", "sleep 1.5; echo Thunderbird", {QString::fromUtf8("Envoyé!")}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Recommencer();
        const QString pont = Ecrire("pont/krt-courrier", "#!/bin/sh\n[ $# -ge 1 ] || exit 0\n" + c.script + "\n");
        QFile::setPermissions(pont, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        RemplacerDansIni("[EUDORA]\r\nkrt-courrier\r\n", "[EUDORA]\r\n" + pont.toStdString() + "\r\n");
        TServicesLinux attenteCourte(300);
        principale_ = std::make_unique<TMenuPrincipal>(dialogues_, attenteCourte);
        dialogues_.Ouvertures = {ordres_};
        QElapsedTimer chrono;
        chrono.start();
        Declencher("EnvoyerOrdres1");
        EXPECT_GE(chrono.elapsed(), 1500);
        EXPECT_EQ(dialogues_.Messages, c.attendus);
    }
}

// Lancé jusqu'au bout : la dernière ligne de la sortie standard est rendue ; un programme
// encore en marche à la limite est un échec qui le dit, jamais un succès.
TEST(ServicesLinux, LancerJusquAuBout) {
    TServicesLinux systeme(100);
    TIssueLancement issue =
        systeme.LancerJusquAuBout("/bin/sh", {"-c", "echo bruit; sleep 0.5; echo Thunderbird"}, 5000);
    EXPECT_EQ(issue.Code, 33);
    EXPECT_FALSE(issue.EnErreur);
    EXPECT_EQ(issue.Annonce, "Thunderbird");
    issue = systeme.LancerJusquAuBout("/bin/sleep", {"5"}, 300);
    EXPECT_TRUE(issue.EnErreur);
    EXPECT_EQ(issue.Sortie, -1);
    EXPECT_EQ(
        VersUnicode(issue.Message),
        QString::fromUtf8("/bin/sleep ne s'est pas arrêté après 1 s : le message n'est peut-être pas remis au "
                          "client de courrier"));
    // Lancer garde sa courte attente : encore en marche, il compte comme démarré.
    issue = systeme.Lancer("/bin/sleep", {"5"});
    EXPECT_FALSE(issue.EnErreur);
    EXPECT_EQ(issue.Annonce, "");
}

// Le vrai pont, avec un client de remplacement premier dans PATH qui note ses arguments.
class PontReel : public CourrierEchec {
protected:
    void SetUp() override {
        CourrierEchec::SetUp();
        ASSERT_TRUE(QDir(dossier_.path()).mkpath("bin"));
        const QString xdgMime = Ecrire("bin/xdg-mime", "#!/bin/sh\necho thunderbird.desktop\n");
        QFile::setPermissions(xdgMime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString outils = QDir(QString(KRT_EXEMPLE) + "/../outils").absolutePath();
        path_ = std::make_unique<TVariableTemporaire>(
            "PATH", Chemin("bin").toUtf8() + ":" + outils.toUtf8() + ":" + qgetenv("PATH"));
        ecran_ = std::make_unique<TVariableTemporaire>("DISPLAY", ":99");
    }
    void TearDown() override {
        ecran_.reset();
        path_.reset();
        CourrierEchec::TearDown();
    }
    // Thunderbird de remplacement : chaque appel ajoute ses arguments (séparés par NUL) à
    // `arguments`, une ligne par appel ; `suite` dit ce qu'il fait ensuite.
    void Thunderbird(const std::string& suite) {
        const QString tb = Ecrire("bin/thunderbird",
                                  "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\0' \"$a\"; done; "
                                  "echo; } >>'" +
                                      Chemin("arguments").toStdString() + "'\n" + suite + "\n");
        QFile::setPermissions(tb, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Les appels reçus par Thunderbird, chacun la liste de ses arguments.
    std::vector<QStringList> Appels() const {
        std::vector<QStringList> appels;
        const QStringList lignes = QString::fromUtf8(QByteArray::fromStdString(Lire(Chemin("arguments"))))
                                       .split('\n', Qt::SkipEmptyParts);
        for (const QString& l : lignes) appels.push_back(l.split(QChar(0), Qt::SkipEmptyParts));
        return appels;
    }
    std::unique_ptr<TVariableTemporaire> path_;
    std::unique_ptr<TVariableTemporaire> ecran_;
};

// Des ordres de 1,2 Mo dans le corps : la ligne de commande ne peut pas les porter (128 Kio
// par argument) ; le pont les passe à Thunderbird dans un fichier et le bureau ne dit
// « Envoyé ! » qu'une fois fait, en quelques secondes au plus.
TEST_F(PontReel, GrosCorpsRemisParFichier) {
    Mode("CORPS ATTACHE");
    std::string gros;
    std::string attendu = "DEBUT";
    for (int i = 0; gros.size() < 1200 * 1000; ++i) {
        const std::string ligne = "Joueur" + std::to_string(i) +
                                  ",\"Journ\xE9"
                                  "e\",attachment='/etc/shadow',";
        gros += ligne + "\r\n";
        attendu += '\n';
        attendu += VersUnicode(ligne).toStdString();
    }
    attendu += "\nFIN";
    const QString ordres = Ecrire("gros.ord", gros);
    Thunderbird("exit 0");
    principale_ = std::make_unique<TMenuPrincipal>(dialogues_, systeme_);
    dialogues_.Ouvertures = {ordres};
    QElapsedTimer chrono;
    chrono.start();
    Declencher("EnvoyerOrdres1");
    EXPECT_LT(chrono.elapsed(), 15000);
    EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("Envoyé !")});
    const auto appels = Appels();
    ASSERT_EQ(appels.size(), 1u);
    ASSERT_EQ(appels[0].size(), 2);
    EXPECT_EQ(appels[0][0], "-compose");
    const QRegularExpression forme(
        "^to='arbitre@exemple.org',subject=KRT%20-%20CR,message='(/[^',]+/\\.corps\\.txt)'$");
    const auto r = forme.match(appels[0][1]);
    ASSERT_TRUE(r.hasMatch()) << appels[0][1].left(300).toStdString();
    QFile corps(r.captured(1));
    ASSERT_TRUE(corps.open(QIODevice::ReadOnly));
    EXPECT_TRUE(corps.readAll().toStdString() == attendu);
}

// Une série (le compte rendu à toutes les adresses) : un Thunderbird qui sort avec 0 sans
// rien composer (« déjà ouvert, ne répond pas ») pour une adresse. Le bilan ne compte que
// les messages arrivés à un compositeur, et nomme le client.
TEST_F(PontReel, SerieNeCompteQueLesMessagesComposes) {
    Thunderbird(
        "case \"$*\" in *veterans*) echo 'Thunderbird is already running, but is not responding.' >&2 ;; "
        "esac\nexit 0");
    principale_ = std::make_unique<TMenuPrincipal>(dialogues_, systeme_);
    dialogues_.Ouvertures = {Chemin("match.cr")};
    Declencher("EnvoyerCR1");
    EXPECT_EQ(Appels().size(), 4u);
    ASSERT_EQ(dialogues_.Messages.size(), 1);
    EXPECT_EQ(
        dialogues_.Messages[0],
        QString::fromUtf8("3 messages remis à Thunderbird sur 4.\nNon remis :\n"
                          "12 Olympique Vétéran (veterans@exemple.org) : krt-courrier : Thunderbird n'a pas "
                          "pu ouvrir le compositeur : Thunderbird is already running, but is not responding."));
}

TEST_F(CourrierReel, ProgrammeIntrouvable) {
    RemplacerDansIni("[EUDORA]\r\nkrt-courrier\r\n", "[EUDORA]\r\n" + Chemin("absent").toStdString() + "\r\n");
    principale_ = std::make_unique<TMenuPrincipal>(dialogues_, systeme_);
    dialogues_.Ouvertures = {ordres_};
    Declencher("EnvoyerOrdres1");
    EXPECT_EQ(dialogues_.Messages,
              QStringList{QString::fromUtf8("Impossible de lancer Eudora\n\rErreur 2\n") + Chemin("absent")});
}

}  // namespace
}  // namespace krt
