// Le courrier aux équipes dans les fenêtres : carnet d'adresses, "Envoyer CR", réponse après
// "Vérification".
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>
#include <set>

#include "fenetres/fixture.h"
#include "mail/fenetre_carnet.h"
#include "mail/fenetre_configkrt.h"
#include "ui/plateforme_linux.h"

namespace krt {
namespace {

// The text of krtmess.ini; the Message helper adds one more CRLF after it in each expected
// message.
const std::string kMessageTexte = "Bonjour,\r\n\r\nL'arbitre\r\n";

// Le championnat d'exemple ; le dossier temporaire du système (où vont les fichiers message)
// est propre à chaque test.
class CourrierEquipes : public TFixtureFenetres {
protected:
    void SetUp() override {
        // Order matters: the base SetUp makes the test folder current, TMPDIR is redirected into
        // it, then the example is copied and its krtmess.ini replaced.
        TFixtureFenetres::SetUp();
        DossierTemporairePropre();
        CopierExemple();
        Ecrire("krtmess.ini", kMessageTexte);
    }
    template <class T>
    T* Controle(QWidget* fenetre, const char* nom) const {
        T* c = fenetre->findChild<T*>(nom);
        EXPECT_NE(c, nullptr) << nom;
        return c;
    }
    void Cliquer(QWidget* fenetre, const char* bouton) {
        QTest::mouseClick(Controle<QPushButton>(fenetre, bouton), Qt::LeftButton);
    }
    // Les fichiers message remis au faux client, dans l'ordre des lancements.
    std::vector<std::string> MessagesRemis() const {
        std::vector<std::string> messages;
        // The first argument of each launch is taken as the message file path, and launches
        // without arguments are skipped. The file is read now, so it must still exist after the
        // launch.
        for (const auto& l : services_.Lancements)
            if (!l.Arguments.empty()) messages.push_back(Lire(QString::fromStdString(l.Arguments[0])));
        return messages;
    }
    static std::string Message(const std::string& a, const std::string& sujet, const std::string& piece,
                               const std::string& corps) {
        // Example: Message("a@b", "S", "p", "x") gives "To: a@b;\r\nFrom: \r\nSubject:
        // S\r\nX-Attachments: p\r\n\r\nx\r\n", with a semicolon after the address and an empty
        // From.
        return "To: " + a + ";\r\nFrom: \r\nSubject: " + sujet + "\r\nX-Attachments: " + piece + "\r\n\r\n" +
               corps + "\r\n";
    }
};

// ---- Carnet d'adresses ----

class Carnet : public CourrierEquipes {
protected:
    TCarnetAdresses* Ouvrir() {
        // The path is main window, then configuration window, then the Joueurs button; the address
        // book must end up as the last subwindow.
        Demarrer();
        OuvrirConfigMail(principale_->Contexte());
        auto* config = DerniereFenetre<TConfigKRT>();
        EXPECT_NE(config, nullptr);
        Cliquer(config, "Joueurs");
        return DerniereFenetre<TCarnetAdresses>();
    }
    QTableWidget* Table(TCarnetAdresses* f) { return Controle<QTableWidget>(f, "Liste"); }
    QStringList Rangee(TCarnetAdresses* f, int r) {
        QStringList textes;
        // Columns 0 to 2 are the number, the name and the address, in that order.
        for (int c = 0; c < 3; ++c) textes << Table(f)->item(r, c)->text();
        return textes;
    }
    void Choisir(TCarnetAdresses* f, int r) {
        QTableWidget* t = Table(f);
        // Clicks the centre of the row's first cell in viewport coordinates, so the row is
        // selected as a user would select it.
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(r, 0)).center());
    }
    void Saisir(TCarnetAdresses* f, const QString& numero, const QString& nom, const QString& adresse) {
        const std::pair<const char*, QString> zones[] = {
            {"Numero", numero}, {"NomEquipe", nom}, {"Adresse", adresse}};
        for (const auto& [nomZone, texte] : zones) {
            auto* zone = Controle<QLineEdit>(f, nomZone);
            zone->clear();
            // QTest::keyClicks ne tape pas les retours à la ligne collés : setText comme un collage.
            zone->setText(texte);
        }
    }
    // 8 is the length of "[MAIL]\r\n": the prefix runs up to and including that line.
    std::string AvantListe(const std::string& ini) { return ini.substr(0, ini.find("[MAIL]\r\n") + 8); }
    // The suffix runs from the "[FIN MAIL]" line to the end of the file.
    std::string ApresListe(const std::string& ini) { return ini.substr(ini.find("[FIN MAIL]\r\n")); }
};

TEST_F(Carnet, ListeAjoutChangementRetraitPuisFermeture) {
    const std::string avant = Lire(Chemin("krt.ini"));
    TCarnetAdresses* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Fenetres().last()->windowTitle(), QString::fromUtf8("Adresses des équipes"));
    // The example list has four entries: 00, 07, 12 and 21.
    ASSERT_EQ(Table(f)->rowCount(), 4);
    EXPECT_EQ(Rangee(f, 0), (QStringList{"00", "Arbitre", "arbitre@exemple.org"}));
    EXPECT_EQ(Rangee(f, 2), (QStringList{"12", QString::fromUtf8("Olympique Vétéran"), "veterans@exemple.org"}));

    // Ajout : rangé par numéro.
    Saisir(f, "09", QString::fromUtf8("Stade Lézard"), "lezard@exemple.org");
    Cliquer(f, "Ajouter");
    // Rows are kept sorted by number: after adding 09 they read 00, 07, 09, 12, 21, so 09 is row 2
    // and 21 is row 4.
    ASSERT_EQ(Table(f)->rowCount(), 5);
    EXPECT_EQ(Rangee(f, 2), (QStringList{"09", QString::fromUtf8("Stade Lézard"), "lezard@exemple.org"}));
    // Changement : la ligne choisie remplit les zones.
    Choisir(f, 4);
    EXPECT_EQ(Controle<QLineEdit>(f, "NomEquipe")->text(), QString::fromUtf8("Racing Côte Sud"));
    Saisir(f, "21", QString::fromUtf8("Racing Côte Sud"), "racing@ailleurs.org");
    Cliquer(f, "Modifier");
    EXPECT_EQ(Rangee(f, 4)[2], "racing@ailleurs.org");
    // Retrait.
    Choisir(f, 1);
    Cliquer(f, "Supprimer");
    ASSERT_EQ(Table(f)->rowCount(), 4);
    EXPECT_EQ(Rangee(f, 1)[0], "09");
    // Rien n'est écrit avant la fermeture.
    EXPECT_EQ(Lire(Chemin("krt.ini")), avant);
    // Valid edits produce no message.
    EXPECT_TRUE(dialogues_.Messages.isEmpty());

    Cliquer(f, "Fermer");
    EXPECT_EQ(DerniereFenetre<TCarnetAdresses>(), nullptr);
    const std::string apres = Lire(Chemin("krt.ini"));
    // Only the lines between [MAIL] and [FIN MAIL] are rewritten; everything around them stays
    // byte for byte the same.
    EXPECT_EQ(AvantListe(apres), AvantListe(avant));
    EXPECT_EQ(ApresListe(apres), ApresListe(avant));
    // Each entry line is the number, the quoted name, the address and a trailing comma, then CRLF.
    // Names are stored in single-byte form and lines sorted by number; team 07 is gone.
    EXPECT_EQ(apres, AvantListe(avant) +
                         "00,\"Arbitre\",arbitre@exemple.org,\r\n"
                         "09,\"Stade L\xe9zard\",lezard@exemple.org,\r\n"
                         "12,\"Olympique V\xe9t\xe9ran\",veterans@exemple.org,\r\n"
                         "21,\"Racing C\xf4te Sud\",racing@ailleurs.org,\r\n" +
                         ApresListe(avant));
}

TEST_F(Carnet, SaisiesRefuseesAvecUnMessageClair) {
    const std::string avant = Lire(Chemin("krt.ini"));
    TCarnetAdresses* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    struct Cas {
        const char* numero;
        const char* nom;
        const char* adresse;
        const char* message;
    };
    const Cas cas[] = {
        {"7", "A", "a@b", "Le numéro « 7 » n'est pas un numéro de deux chiffres (par exemple 07)."},
        {"x1", "A", "a@b", "Le numéro « x1 » n'est pas un numéro de deux chiffres (par exemple 07)."},
        {"12", "A", "a@b", "Le numéro 12 est déjà utilisé."},
        {"30", "Les \"Bleus\"", "a@b", "Le nom ne peut pas contenir de guillemet (\")."},
        {"30", "Ligne\n[FATIGUE]", "a@b",
         "Le nom doit tenir sur une ligne : ni retour à la ligne ni caractère de contrôle."},
        {"30", "A", "sans-arobase", "L'adresse « sans-arobase » n'a pas de « @ »."},
        {"30", "A", "a@b,c@d", "L'adresse ne peut pas contenir de virgule."},
        {"30", "A", "a@b\r\n[ORDRES]",
         "L'adresse doit tenir sur une ligne : ni retour à la ligne ni caractère de contrôle."},
        {"30", "", "a@b", "Le nom ne peut pas être vide."},
    };
    for (const auto& c : cas) {
        // Cleared before each case so that each case expects exactly one message.
        dialogues_.Messages.clear();
        Saisir(f, QString::fromUtf8(c.numero), QString::fromUtf8(c.nom), QString::fromUtf8(c.adresse));
        Cliquer(f, "Ajouter");
        EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8(c.message)}) << c.nom;
        // A refused entry leaves the table at four rows; "12" is refused only because that number
        // already exists.
        EXPECT_EQ(Table(f)->rowCount(), 4);
    }
    // La ligne de l'arbitre : ni retirée, ni renumérotée, ni renommée ; son adresse change.
    const struct {
        const char* bouton;
        const char* numero;
        const char* nom;
        const char* message;
    } arbitre[] = {
        {"Supprimer", "00", "Arbitre", "La ligne 00 de l'arbitre ne peut pas être supprimée."},
        {"Modifier", "01", "Arbitre", "La ligne 00 de l'arbitre garde son numéro."},
        {"Modifier", "00", "Chef", "La ligne 00 est celle de l'arbitre : son nom reste « Arbitre »."},
    };
    for (const auto& a : arbitre) {
        dialogues_.Messages.clear();
        // The arbiter's row is selected again before each attempt.
        Choisir(f, 0);
        Saisir(f, a.numero, a.nom, "arbitre@exemple.org");
        Cliquer(f, a.bouton);
        EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8(a.message)}) << a.bouton;
        // After each refusal the arbiter's row is still intact.
        EXPECT_EQ(Rangee(f, 0), (QStringList{"00", "Arbitre", "arbitre@exemple.org"}));
    }
    // Rien de changé : la fermeture n'écrit rien.
    Cliquer(f, "Fermer");
    EXPECT_EQ(Lire(Chemin("krt.ini")), avant);
}

TEST_F(Carnet, EcritureImpossibleLaFenetreResteSurDemande) {
    TCarnetAdresses* f = Ouvrir();
    ASSERT_NE(f, nullptr);
    Choisir(f, 3);
    Cliquer(f, "Supprimer");
    // krt.ini perd sa fin de liste pendant que la fenêtre est ouverte.
    RemplacerDansIni("[FIN MAIL]\r\n", "");
    const std::string casse = Lire(Chemin("krt.ini"));
    // The first confirmation, false, keeps the window after the failed write; the second, true,
    // lets it close.
    dialogues_.Confirmations = {false, true};
    Cliquer(f, "Fermer");
    // The read error is shown once, during the first Fermer.
    EXPECT_EQ(dialogues_.Messages, QStringList{"krt.ini : liste d'adresses sans ligne [FIN MAIL]"});
    EXPECT_NE(DerniereFenetre<TCarnetAdresses>(), nullptr);
    Cliquer(f, "Fermer");
    EXPECT_EQ(DerniereFenetre<TCarnetAdresses>(), nullptr);
    // The broken krt.ini is left as it was; the deletion is never written to it.
    EXPECT_EQ(Lire(Chemin("krt.ini")), casse);
}

TEST_F(Carnet, ListeIllisiblePasDeFenetre) {
    // Without a [MAIL] line the address list cannot be found at all.
    RemplacerDansIni("[MAIL]\r\n", "");
    Demarrer();
    OuvrirConfigMail(principale_->Contexte());
    Cliquer(DerniereFenetre<TConfigKRT>(), "Joueurs");
    // No address book opens; the configuration window stays the last subwindow.
    EXPECT_EQ(DerniereFenetre<TCarnetAdresses>(), nullptr);
    EXPECT_EQ(dialogues_.Messages, QStringList{"krt.ini : liste d'adresses introuvable (pas de ligne [MAIL])"});
}

// ---- Envoyer CR ----

TEST_F(CourrierEquipes, CompteRenduAToutesLesAdresses) {
    Demarrer();
    const QString cr = Chemin("match.cr");
    dialogues_.Ouvertures = {cr};
    Declencher("EnvoyerCR1");
    ASSERT_EQ(dialogues_.AppelsOuvrir.size(), 1u);
    EXPECT_EQ(dialogues_.AppelsOuvrir[0].Titre, QString::fromUtf8("Ouvrir Compte rendu à envoyer"));
    // The filter is a description and a pattern separated by "|".
    EXPECT_EQ(dialogues_.AppelsOuvrir[0].Filtre, "Compte rendu (*.cr)|*.cr");
    // Order follows the list (00, 07, 12, 21); the subject comes from [SUJET], and the attachment
    // is the chosen report path.
    const std::vector<std::string> attendus = {
        Message("arbitre@exemple.org", "KRT - CR", cr.toStdString(), kMessageTexte),
        Message("canaris@exemple.org", "KRT - CR", cr.toStdString(), kMessageTexte),
        Message("veterans@exemple.org", "KRT - CR", cr.toStdString(), kMessageTexte),
        Message("racing@exemple.org", "KRT - CR", cr.toStdString(), kMessageTexte),
    };
    EXPECT_EQ(MessagesRemis(), attendus);
    // Un fichier par message, tous gardés pour le client.
    std::set<std::string> fichiers;
    for (const auto& l : services_.Lancements)
        if (!l.Arguments.empty()) fichiers.insert(l.Arguments[0]);
    // Four distinct paths: no message file is reused or deleted before the client reads it.
    EXPECT_EQ(fichiers.size(), 4u);
    for (const auto& f : fichiers) EXPECT_TRUE(f.ends_with(".MSG")) << f;
    EXPECT_EQ(dialogues_.Messages, QStringList{"4 messages remis au client de courrier."});
    // Sending a report must not set the main window's open file.
    EXPECT_TRUE(principale_->Ouvrir().NomFichier.isEmpty());
}

TEST_F(CourrierEquipes, CompteRenduBilanDesEchecs) {
    // Only team 12's address loses its "@", so that message is refused before any launch and the
    // other three go out.
    RemplacerDansIni("veterans@exemple.org", "veterans.exemple.org");
    Demarrer();
    dialogues_.Ouvertures = {Chemin("match.cr")};
    Declencher("EnvoyerCR1");
    EXPECT_EQ(MessagesRemis().size(), 3u);
    EXPECT_EQ(dialogues_.Messages,
              QStringList{QString::fromUtf8("3 messages remis au client de courrier sur 4.\nNon remis :\n"
                                            "12 Olympique Vétéran (veterans.exemple.org) : "
                                            "L'adresse « veterans.exemple.org » n'a pas de « @ ».")});
    // Le client ne se lance pas : chaque adresse au bilan, une fois chacune.
    dialogues_.Messages.clear();
    // A code below 32 makes every fake launch fail; the code 2 then appears in each failure line.
    services_.ResultatLancement = 2;
    dialogues_.Ouvertures = {Chemin("match.cr")};
    Declencher("EnvoyerCR1");
    ASSERT_EQ(dialogues_.Messages.size(), 1);
    // Only the start of the summary is checked, up to the first failed address.
    EXPECT_TRUE(dialogues_.Messages[0].startsWith(QString::fromUtf8(
        "0 message remis au client de courrier sur 4.\nNon remis :\n"
        "00 Arbitre (arbitre@exemple.org) : Impossible de lancer Eudora Erreur 2 krt-courrier\n")))
        << dialogues_.Messages[0].toStdString();
}

TEST_F(CourrierEquipes, CompteRenduAnnuleIllisibleOuListeVide) {
    Demarrer();
    // A cancelled dialogue launches nothing and shows no message.
    dialogues_.Ouvertures = {QString()};
    Declencher("EnvoyerCR1");
    EXPECT_TRUE(services_.Lancements.empty());
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
    // Un nom que Windows-1252 ne sait pas écrire ne désigne plus le fichier choisi.
    const QString lodz = Ecrire(QString::fromUtf8("Łódź.cr"), "CR\r\n");
    dialogues_.Ouvertures = {lodz};
    Declencher("EnvoyerCR1");
    EXPECT_TRUE(services_.Lancements.empty());
    EXPECT_EQ(dialogues_.Messages,
              QStringList{QString::fromUtf8("Compte rendu introuvable ou illisible : ") +
                          Chemin(QString::fromUtf8("?ód?.cr")) + QString::fromUtf8(" ; rien n'a été envoyé.")});
    dialogues_.Messages.clear();
    std::string ini = Lire(Chemin("krt.ini"));
    // 8 skips the "[MAIL]\r\n" line; every entry up to "[FIN MAIL]" is erased, leaving an empty
    // list.
    const auto debut = ini.find("[MAIL]\r\n") + 8;
    ini.erase(debut, ini.find("[FIN MAIL]") - debut);
    Ecrire("krt.ini", ini);
    dialogues_.Ouvertures = {Chemin("match.cr")};
    Declencher("EnvoyerCR1");
    EXPECT_TRUE(services_.Lancements.empty());
    EXPECT_EQ(dialogues_.Messages,
              QStringList{QString::fromUtf8("La liste d'adresses de krt.ini est vide : rien n'a été envoyé.")});
}

TEST_F(CourrierEquipes, EnvoyerCRSuitEnvoyerOrdresDansLeMenuFichier) {
    Demarrer();
    QAction* ordres = Action("EnvoyerOrdres1");
    QAction* cr = Action("EnvoyerCR1");
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->text(), "Envoyer &CR");  // "&" : la lettre d'Alt, rien de montré
    // associatedObjects lists the widgets the action was added to; the first one is expected to be
    // the menu that holds it.
    const auto actions = ordres->associatedObjects();
    ASSERT_FALSE(actions.isEmpty());
    auto* menu = qobject_cast<QMenu*>(actions.first());
    ASSERT_NE(menu, nullptr);
    const auto liste = menu->actions();
    const auto i = liste.indexOf(ordres);
    ASSERT_GE(i, 0);
    // value(i + 1) gives a null pointer past the end, so a last-position action fails the
    // comparison instead of crashing.
    EXPECT_EQ(liste.value(i + 1), cr);
}

// Un vrai client de test, lancé par les vrais services du système, copie chaque message qu'il
// reçoit : quatre remises de suite donnent quatre messages distincts, aucun écrasé.
TEST_F(CourrierEquipes, VraiClientChaqueMessageArrive) {
    // mkdir fails if the folder exists, so this also checks the temporary folder is fresh.
    ASSERT_TRUE(QDir(dossier_.path()).mkdir("recus"));
    // The script exits when given no argument, waits 0.3 s so the launches overlap, then copies to
    // a hidden name ".PID" and renames it to "PID.msg", so the poll below never reads a
    // half-written file.
    const QString client = Ecrire("client.sh",
                                  "#!/bin/sh\n[ $# -ge 1 ] || exit 0\nsleep 0.3\n"
                                  "d=\"$(dirname \"$0\")/recus\"\n"
                                  "cp \"$1\" \"$d/.$$\" && mv \"$d/.$$\" \"$d/$$.msg\"\n");
    QFile::setPermissions(client, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The client path replaces the [EUDORA] value.
    RemplacerDansIni("[EUDORA]\r\nkrt-courrier\r\n", "[EUDORA]\r\n" + client.toStdString() + "\r\n");
    TServicesLinux systeme;
    // The window is built on the real Linux services instead of services_, without Demarrer, so it
    // is neither resized nor shown.
    principale_ = std::make_unique<TMenuPrincipal>(dialogues_, systeme);
    const QString cr = Chemin("match.cr");
    dialogues_.Ouvertures = {cr};
    Declencher("EnvoyerCR1");
    // The summary is given as soon as the four launches are made, before the clients have
    // finished.
    EXPECT_EQ(dialogues_.Messages, QStringList{"4 messages remis au client de courrier."});
    QDir recus(Chemin("recus"));
    QElapsedTimer chrono;
    chrono.start();
    while (recus.entryList({"*.msg"}, QDir::Files).size() < 4 && chrono.elapsed() < 20000) QTest::qWait(20);
    // File names come from process ids, so their order is arbitrary; a multiset compares contents
    // in any order but still catches duplicates.
    std::multiset<std::string> arrives;
    for (const QString& nom : recus.entryList({"*.msg"}, QDir::Files)) arrives.insert(Lire(recus.filePath(nom)));
    const std::multiset<std::string> attendus = {
        Message("arbitre@exemple.org", "KRT - CR", cr.toStdString(), kMessageTexte),
        Message("canaris@exemple.org", "KRT - CR", cr.toStdString(), kMessageTexte),
        Message("veterans@exemple.org", "KRT - CR", cr.toStdString(), kMessageTexte),
        Message("racing@exemple.org", "KRT - CR", cr.toStdString(), kMessageTexte),
    };
    EXPECT_EQ(arrives, attendus);
}

// ---- Réponse après "Vérification" ----

class ReponseVerification : public CourrierEquipes {
protected:
    void Verifier(const char* ordres, const char* equipe) {
        // Two file dialogues in a row: first the orders file, then the team file.
        dialogues_.Ouvertures = {Chemin(ordres), Chemin(equipe)};
        Declencher("Vrification1");
    }
};

TEST_F(ReponseVerification, ApresLesBoitesLaReponseEstProposeeEtRemise) {
    Demarrer();
    dialogues_.Confirmations = {true};
    // The first confirmation, true, accepts sending the answer.
    Verifier("7D1J12.ord", "equipe07.bsn");
    // First the check result, then the sending summary.
    EXPECT_EQ(dialogues_.Messages, (QStringList{"Equipe correcte", "1 message remis au client de courrier."}));
    EXPECT_EQ(
        dialogues_.QuestionsConfirmees,
        QStringList{QString::fromUtf8("Envoyer la réponse « correctes » à Les Canaris (canaris@exemple.org) ?")});
    const auto remis = MessagesRemis();
    ASSERT_EQ(remis.size(), 1u);
    // The subject carries the round, the team name and the word for the result; X-Attachments
    // stays empty, and the body starts with the team table.
    const std::string debut =
        "To: canaris@exemple.org;\r\nFrom: \r\nSubject: Ordres J12 - Les Canaris : correctes\r\n"
        "X-Attachments: \r\n\r\nOrdres re\xe7us pour la journ\xe9"
        "e J12 :\r\n\r\n"
        "Equipe : Les Canaris\r\n\r\nPos.  Nom       Niv.\r\nGB    Durand       7\r\n";
    EXPECT_EQ(remis[0].substr(0, debut.size()), debut);
    // Les niveaux du fichier, pas ceux que la fatigue a ajustés pour la vérification.
    EXPECT_NE(remis[0].find("Total        7   6  21  22  23\r\n"), std::string::npos) << remis[0];
    const std::string fin =
        "R\xe9sultat de la v\xe9rification :\r\nEquipe correcte\r\n\r\n" + kMessageTexte + "\r\n";
    EXPECT_TRUE(remis[0].ends_with(fin)) << remis[0];
}

TEST_F(ReponseVerification, RefuseeRienNEstRemis) {
    Demarrer();
    dialogues_.Confirmations = {false};
    Verifier("12D1J12.ord", "equipe12.bsn");
    ASSERT_EQ(dialogues_.QuestionsConfirmees.size(), 1);
    EXPECT_TRUE(dialogues_.QuestionsConfirmees[0].startsWith(
        QString::fromUtf8("Envoyer la réponse « erreurs » à Olympique Vétéran")));
    // The only message is the check result; no summary follows because nothing was sent.
    EXPECT_EQ(dialogues_.Messages.size(), 1);
    EXPECT_TRUE(services_.Lancements.empty());
}

TEST_F(ReponseVerification, EquipeAbsenteDeLaListeOuAdresseInutilisable) {
    // Team 21's line disappears from the address list.
    RemplacerDansIni("21,\"Racing C\xf4te Sud\",racing@exemple.org,\r\n", "");
    // Inserts a semicolon into the Canaris address, making it unusable.
    RemplacerDansIni("canaris@exemple.org", "canaris;autre@exemple.org");
    Demarrer();
    Verifier("21D1J12.ord", "equipe21.bsn");
    EXPECT_EQ(
        dialogues_.Messages,
        (QStringList{"Equipe correcte",
                     QString::fromUtf8("Pas d'adresse pour l'équipe 21 Racing Côte Sud dans la liste d'adresses "
                                       "de krt.ini : rien n'a été envoyé.")}));
    dialogues_.Messages.clear();
    Verifier("7D1J12.ord", "equipe07.bsn");
    EXPECT_EQ(
        dialogues_.Messages,
        (QStringList{"Equipe correcte",
                     QString::fromUtf8("Adresse de l'équipe 07 Les Canaris inutilisable : L'adresse ne peut pas "
                                       "contenir de point-virgule (il sépare les destinataires).")}));
    // Neither case reaches the confirmation question or a launch.
    EXPECT_TRUE(dialogues_.QuestionsConfirmees.isEmpty());
    EXPECT_TRUE(services_.Lancements.empty());
}

}  // namespace
}  // namespace krt
