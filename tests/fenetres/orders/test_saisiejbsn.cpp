/*
 * Tests for the BSN order-entry window, driven through real mouse clicks and keystrokes on
 * controls found by object name. SetUp writes a krt.ini for championship D1, matchday J 12, copies
 * a team file and a reference orders file, then starts the desktop, so every test begins with that
 * configuration already read. The open helpers queue the answers the window's file dialogs will
 * receive and record the new window in fenetre_. All the control lookups (C, Liste, Texte,
 * Cocher…) read that field, so a test must open a window before it touches any control. The tests
 * cover the initial layout, building the eleven players and their points until Sauver writes a
 * file byte-identical to the reference, rereading and resaving, the refusals, the close and quit
 * prompts, and the history kept when a file is replaced.
 */
#include <QButtonGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "fenetres/fixture.h"
#include "orders/fenetre_saisiejbsn.h"
#include "orders/historique.h"
#include "texte/lignes.h"

namespace krt {
namespace {

// Frappe réelle, caractères accentués compris (QTest::keyClicks ne connaît que l'ASCII).
void Taper(QWidget* cible, const QString& texte) {
    // Each character below 0x80 goes through keyClick as its Latin-1 code. Any other character is
    // sent as a key event whose key code is its uppercase code point and whose text is the
    // character itself. For example, "é" is sent with the key of "É" and the text "é", so the
    // widget inserts the lowercase letter.
    for (const QChar c : texte) {
        if (c.unicode() < 0x80)
            QTest::keyClick(cible, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, cible, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

class Saisie : public TFixtureFenetres {
protected:
    void SetUp() override {
        TFixtureFenetres::SetUp();
        // krt.ini must exist before Demarrer reads it. [REP] is the test folder with a trailing
        // slash. The fourth field of the [JOURNEE] line is the folder orders are saved to,
        // relative to krt.ini; one test swaps "./" for "journee/" to move the saves.
        Ecrire("krt.ini", "[CHAMP]\r\nD1\r\n[REP]\r\n" + dossier_.path().toStdString() +
                              "/\r\n[JOURNEE]\r\nJ,12,./,./,11,\r\n[FATIGUE]\r\n4,4,3,3,2,2,1,\r\n");
        equipe_ = Copier("saisie/canaris.bsn");
        // The reference is copied as attendu.ord so that it never collides with 7D1J12.ord. Sauver
        // writes that file, and the tests check whether it exists.
        attendu_ = Copier("saisie/7D1J12_attendu.ord", "attendu.ord");
        // Starts the desktop only after krt.ini and the copies are in place.
        Demarrer();
    }

    // The single queued answer is the team file for the open dialog the command raises. fenetre_
    // becomes the newest TSaisieJbsn, or null if none opened, and the caller asserts on that.
    TSaisieJbsn* OuvrirSaisie(const char* commande = "SaisieEqBSN1") {
        dialogues_.Ouvertures = {equipe_};
        Declencher(commande);
        fenetre_ = DerniereFenetre<TSaisieJbsn>();
        return fenetre_;
    }

    // The answers are consumed in order: the orders file first, then the team file. This matches
    // the two dialogs checked in the modification test.
    TSaisieJbsn* OuvrirModification(const QString& ordres, const char* commande = "ModifierOrdres1") {
        dialogues_.Ouvertures = {ordres, equipe_};
        Declencher(commande);
        fenetre_ = DerniereFenetre<TSaisieJbsn>();
        return fenetre_;
    }

    template <class T>
    T* C(const char* nom) const {
        // A missing control is recorded as a non-fatal failure carrying its name. The pointer is
        // returned exactly as it was found.
        T* controle = fenetre_->findChild<T*>(QString::fromLatin1(nom));
        EXPECT_NE(controle, nullptr) << nom;
        return controle;
    }
    QTableWidget* Liste() const { return C<QTableWidget>("Liste"); }
    QTableWidget* EqCharge() const { return C<QTableWidget>("EqCharge"); }
    QString Texte(const char* nom) const { return C<QLineEdit>(nom)->text(); }
    QString Memo(const char* nom) const { return C<QPlainTextEdit>(nom)->toPlainText(); }

    void Cliquer(const char* nom) { QTest::mouseClick(C<QPushButton>(nom), Qt::LeftButton); }
    // Clic sur le rond du bouton, pas au milieu d'un bouton étiré par la disposition.
    void Cocher(const char* nom) {
        auto* radio = C<QRadioButton>(nom);
        // Clicks six pixels in from the left, at half height, so the click lands on the indicator.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    }

    QPoint Centre(QTableWidget* table, int rangee, int colonne) const {
        return table->visualItemRect(table->item(rangee, colonne)).center();
    }
    void CliquerCellule(QTableWidget* table, int rangee, int colonne, Qt::MouseButton bouton = Qt::LeftButton) {
        // Scrolls first so the cell's rectangle lies inside the viewport. Otherwise the computed
        // centre could fall outside the visible area and the click would hit the wrong place.
        table->scrollToItem(table->item(rangee, colonne));
        QTest::mouseClick(table->viewport(), bouton, {}, Centre(table, rangee, colonne));
    }
    void DoubleCliquer(QTableWidget* table, int rangee, int colonne) {
        table->scrollToItem(table->item(rangee, colonne));
        const QPoint p = Centre(table, rangee, colonne);
        // The plain click makes the cell current and selected before the double-click arrives, as
        // happens with a real mouse.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, p);
    }
    // Rangée de l'équipe qui porte ce nom.
    int RangeeEquipe(const QString& nom) const {
        // Linear search on the Nom column (1). An unknown name records a failure and returns row 0
        // so the test can go on.
        for (int r = 0; r < EqCharge()->rowCount(); ++r)
            if (EqCharge()->item(r, 1)->text() == nom) return r;
        ADD_FAILURE() << nom.toStdString();
        return 0;
    }

    // Frappe dans une cellule de la sélection : l'éditeur s'ouvre à la première touche.
    QLineEdit* Frapper(int rangee, int colonne, const QString& texte) {
        // Selects the cell. The first character is then typed on the table itself, because that
        // keystroke is what opens the editor. In the Pos. column the rule has already run at that
        // point: "m" shows "MT" in the editor.
        CliquerCellule(Liste(), rangee, colonne);
        Taper(Liste(), texte.left(1));
        QLineEdit* editeur = nullptr;
        // The last visible line edit under the viewport is taken as the editor. Closed editors are
        // hidden by Valider's event pass, so they are not picked up here.
        for (auto* e : Liste()->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editeur = e;
        EXPECT_NE(editeur, nullptr);
        // Only the remaining characters go into the editor. A one-character text stops after the
        // first keystroke.
        if (editeur && texte.size() > 1) Taper(editeur, texte.mid(1));
        return editeur;
    }
    void Valider(QLineEdit* editeur) {
        QTest::keyClick(editeur, Qt::Key_Return);
        // Without this pass, the next Frapper could still see the editor that was just closed.
        QApplication::processEvents();  // l'éditeur fermé disparaît
    }

    void Remplacer(const char* nom, const QString& texte) {
        QLineEdit* edit = C<QLineEdit>(nom);
        edit->setFocus();
        // Ctrl+A then Delete empties the field through keystrokes, so the window's change tracking
        // sees every step. Typing 1 then 2 over a loaded 2 leaves it unmodified.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        Taper(edit, texte);
    }

    // Le nom tapé dans la liste déroulante puis "Suivant".
    void Choisir(const QString& nom) {
        auto* combo = C<QComboBox>("choixeq");
        combo->lineEdit()->setFocus();
        // An empty name types nothing, and Suivant then just advances to the next player.
        Taper(combo->lineEdit(), nom);
        Cliquer("suivant");
    }

    QStringList Rangee(int r) const {
        // Returns the Pos., Nom and level texts of one selection row.
        return {Liste()->item(r, 0)->text(), Liste()->item(r, 1)->text(), Liste()->item(r, 2)->text()};
    }

    // Les onze joueurs, les points et le tireur des ordres attendus, à la souris et au clavier.
    void ComposerLesOrdres() {
        // Eleven Suivant clicks in total (five names, one empty, five names). The counter stops at
        // "Joueur 11" instead of going past the last player.
        for (const char* nom : {"Durand", "Petit", "Moreau", "Girard", "Roux"}) Choisir(QString::fromUtf8(nom));
        Choisir({});  // la rangée 6 sera remplie par double-clic
        for (const char* nom : {"Blanc", "Garnier", "André", "Mercier", "Fontaine"})
            Choisir(QString::fromUtf8(nom));
        // The empty sixth row (index 5) is filled by hand. "m" gives the MT position, the name
        // cell is made current, and double-clicking Bonnet brings the name and a level. A right
        // click on André's row sets the penalty taker.
        QLineEdit* editeur = Frapper(5, 0, "m");
        Valider(editeur);
        CliquerCellule(Liste(), 5, 1);
        DoubleCliquer(EqCharge(), RangeeEquipe("Bonnet"), 1);
        CliquerCellule(EqCharge(), RangeeEquipe(QString::fromUtf8("André")), 2, Qt::RightButton);
        // Home ground enables the Dom fields. Only then can their values be typed.
        Cocher("terrain0");
        Remplacer("DFdom", "2");
        Remplacer("MTdom", "2");
        Remplacer("AVdom", "2");
        Remplacer("GBjd", "2");
        Remplacer("DFjd", "1");
        Remplacer("MTjd", "1");
        Remplacer("AVjd", "1");
        Remplacer("DFpm", "1");
        Remplacer("MTpm", "1");
        Remplacer("AVpm", "1");
    }

    // Splits the file's bytes into lines with the program's own splitter, so files can be compared
    // line by line.
    static TLignes LignesDe(const std::string& octets) { return DecouperLignes(octets); }

    QString equipe_;
    QString attendu_;
    TSaisieJbsn* fenetre_ = nullptr;
};

// Checks the layout as opened: team title, exterior ground, point fields and their lengths,
// buttons, column widths, and the contents of the team table and the combo box.
TEST_F(Saisie, EtatInitialDeLaFenetre) {
    ASSERT_NE(OuvrirSaisie(), nullptr);
    EXPECT_EQ(Titre(Fenetres().last()), equipe_);
    EXPECT_TRUE(Fenetres().last()->isMaximized());
    EXPECT_EQ(dialogues_.AppelsOuvrir.at(0).Titre, QString::fromUtf8("Chargement équipe BSN"));
    EXPECT_EQ(dialogues_.AppelsOuvrir.at(0).Filtre, "Fichier Equipe (*.BSN)|*.bsn");
    EXPECT_EQ(Memo("Titre"), "Les Canaris - 7");
    // Le chemin du fichier équipe est dans le modèle, pas dans une zone cachée.
    EXPECT_EQ(fenetre_->Modele().FichierEquipe(), equipe_.toStdString());
    EXPECT_FALSE(fenetre_->Modele().Modifie());
    EXPECT_FALSE(fenetre_->isWindowModified());
    EXPECT_TRUE(C<QRadioButton>("terrain1")->isChecked());
    EXPECT_EQ(C<QRadioButton>("terrain1")->text(), "exterieur ");
    EXPECT_TRUE(C<QRadioButton>("style1")->isChecked());
    EXPECT_EQ(C<QRadioButton>("style0")->text(), "Hors Jeu");
    // Dom fields start disabled because the exterior ground (terrain1) is checked. They hold one
    // digit, while the JD fields hold two, and there is no Dom field for GB.
    for (const char* nom : {"DFdom", "MTdom", "AVdom"}) {
        EXPECT_EQ(Texte(nom), "0");
        EXPECT_FALSE(C<QLineEdit>(nom)->isEnabled()) << nom;
        EXPECT_EQ(C<QLineEdit>(nom)->maxLength(), 1);
    }
    for (const char* nom : {"GBjd", "LBjd", "DFjd", "MTjd", "AVjd"}) {
        EXPECT_EQ(Texte(nom), "0");
        EXPECT_TRUE(C<QLineEdit>(nom)->isEnabled());
        EXPECT_EQ(C<QLineEdit>(nom)->maxLength(), 2);
    }
    for (const char* nom : {"DFpm", "MTpm", "AVpm"}) EXPECT_EQ(C<QLineEdit>(nom)->maxLength(), 1);
    EXPECT_EQ(fenetre_->findChild<QLineEdit*>("GBdom"), nullptr);
    EXPECT_EQ(C<QLabel>("Label5")->text(), "Dom (6)");
    EXPECT_EQ(C<QLabel>("Label6")->text(), "JD (10)");
    EXPECT_EQ(C<QLabel>("Label7")->text(), "PM (-)");
    EXPECT_EQ(Texte("numJou"), " Joueur 1");
    EXPECT_TRUE(C<QLineEdit>("numJou")->isReadOnly());
    // The error memo starts as eleven line breaks, not empty. RAZ, by contrast, leaves it truly
    // empty.
    EXPECT_EQ(Memo("erreurs"), QString(11, '\n'));
    EXPECT_TRUE(Memo("total").isEmpty());
    EXPECT_TRUE(Texte("penalty").isEmpty());
    const QStringList boutons[] = {{"raz", "RAZ"},         {"valzone", "Valeurs"},
                                   {"Valid", "Sauver"},    {"Fermer", "Fermer"},
                                   {"suivant", "Suivant"}, {"precedent", QString::fromUtf8("Précédent")}};
    for (const auto& b : boutons) EXPECT_EQ(C<QPushButton>(b[0].toLatin1().constData())->text(), b[1]);

    ASSERT_EQ(Liste()->rowCount(), 11);
    ASSERT_EQ(Liste()->columnCount(), 3);
    // Fixed pixel widths of the three selection columns, together with the fixed row height
    // checked below.
    const int largeursListe[] = {37, 236, 30};
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Liste()->columnWidth(c), largeursListe[c]);
    EXPECT_EQ(Liste()->horizontalHeaderItem(1)->text(), "Nom");
    EXPECT_EQ(Liste()->rowHeight(0), 17);
    ASSERT_EQ(EqCharge()->columnCount(), 12);
    ASSERT_EQ(EqCharge()->rowCount(), 14);
    const char* entetes[] = {"Num.", "Nom", "Pos.", "Niv.", "Age", "PF", "Buts", "St", "LB", "DF", "MT", "AV"};
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(EqCharge()->horizontalHeaderItem(c)->text(), entetes[c]);
        // La largeur d'origine, sauf quand l'en-tête ou une case n'y tient pas : alors juste assez.
        EXPECT_EQ(EqCharge()->columnWidth(c), LargeurLisible(EqCharge(), c, c == 1 ? 145 : c == 2 ? 52 : 25)) << c;
    }
    EXPECT_EQ(EqCharge()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Lefèvre est absent : "Abs" et hors de la liste déroulante.
    const int lefevre = RangeeEquipe(QString::fromUtf8("Lefèvre"));
    EXPECT_EQ(EqCharge()->item(lefevre, 3)->text(), "Abs");
    EXPECT_EQ(EqCharge()->item(0, 3)->text(), "7");
    EXPECT_EQ(EqCharge()->item(0, 5)->text(), "4");
    auto* combo = C<QComboBox>("choixeq");
    EXPECT_EQ(combo->count(), 13);
    EXPECT_EQ(combo->findText(QString::fromUtf8("Lefèvre")), -1);
    EXPECT_EQ(combo->itemText(0), "Durand");
    EXPECT_TRUE(combo->currentText().isEmpty());
    EXPECT_TRUE(combo->isEditable());
}

TEST_F(Saisie, ComposerCalculerEtSauverDonneLeFichierAttendu) {
    ASSERT_NE(OuvrirSaisie(), nullptr);
    ComposerLesOrdres();
    EXPECT_EQ(Texte("numJou"), "Joueur 11");
    EXPECT_EQ(Rangee(0), (QStringList{"GB", "Durand", "7"}));
    // Until Valeurs runs, each row shows the level brought by the pick. Valeurs then recomputes
    // it: Petit goes from 6 to 4 as a LB.
    EXPECT_EQ(Rangee(1), (QStringList{"LB", "Petit", "6"}));  // niveau brut avant "Valeurs"
    EXPECT_EQ(Rangee(5), (QStringList{"MT", "Bonnet", "5"}));
    EXPECT_EQ(Texte("penalty"), QString::fromUtf8("André"));

    // Valeurs fills the line totals, clears the error memo and turns the PM caption from "-" into
    // a number.
    Cliquer("valzone");
    EXPECT_EQ(Memo("total"), "GB : 8 - LB : 4 - DF : 18 - MT : 18 - AV : 21");
    EXPECT_EQ(Memo("erreurs"), "");
    EXPECT_EQ(C<QLabel>("Label7")->text(), "PM (5)");
    EXPECT_EQ(Rangee(1), (QStringList{"LB", "Petit", "4"}));
    EXPECT_EQ(Rangee(7), (QStringList{"MT", "Garnier", "3"}));

    Cliquer("Valid");
    EXPECT_TRUE(dialogues_.Messages.isEmpty()) << dialogues_.Messages.join("|").toStdString();
    EXPECT_TRUE(dialogues_.QuestionsConfirmees.isEmpty());
    // The whole file must match the reference byte for byte, header line included.
    EXPECT_EQ(Lire(Chemin("7D1J12.ord")), Lire(attendu_));

    // Le fichier passe la commande "Vérification".
    dialogues_.Ouvertures = {Chemin("7D1J12.ord"), equipe_};
    Declencher("Vrification1");
    EXPECT_EQ(dialogues_.Messages, QStringList{"Equipe correcte"});
}

TEST_F(Saisie, ModifierOrdresRelitPuisResauveLesMemesLignes) {
    // Both commands must behave the same. Each pass removes 7D1J12.ord so that no replace
    // confirmation shows, and clears the dialog log so exactly two opens are counted.
    for (const char* commande : {"ModifierOrdres1", "SpeedButton4"}) {
        SCOPED_TRACE(commande);
        QFile::remove(Chemin("7D1J12.ord"));
        dialogues_.AppelsOuvrir.clear();
        ASSERT_NE(OuvrirModification(attendu_, commande), nullptr);
        ASSERT_EQ(dialogues_.AppelsOuvrir.size(), 2u);
        EXPECT_EQ(dialogues_.AppelsOuvrir[0].Titre, QString::fromUtf8("Fichier de l'équipe à modifier"));
        EXPECT_EQ(dialogues_.AppelsOuvrir[0].Filtre, "Fichier Equipe (*.ORD)|*.ord");
        EXPECT_EQ(dialogues_.AppelsOuvrir[1].Titre, QString::fromUtf8("Equipe à modifier"));
        EXPECT_EQ(dialogues_.AppelsOuvrir[1].Filtre, "Fichier Equipe (*.BSN)|*.bsn");
        EXPECT_EQ(Titre(Fenetres().last()), equipe_);
        EXPECT_TRUE(C<QRadioButton>("terrain0")->isChecked());
        EXPECT_TRUE(C<QLineEdit>("DFdom")->isEnabled());
        EXPECT_EQ(Texte("DFdom"), "2");
        EXPECT_EQ(Texte("GBjd"), "2");
        EXPECT_EQ(Texte("AVpm"), "1");
        EXPECT_EQ(Texte("penalty"), QString::fromUtf8("André"));
        EXPECT_EQ(Rangee(10), (QStringList{"AV", "Fontaine", "5"}));
        EXPECT_EQ(Texte("numJou"), " Joueur 1");

        Cliquer("Valid");
        EXPECT_TRUE(dialogues_.Messages.isEmpty()) << dialogues_.Messages.join("|").toStdString();
        const TLignes relu = LignesDe(Lire(Chemin("7D1J12.ord")));
        const TLignes source = LignesDe(Lire(attendu_));
        ASSERT_EQ(relu.size(), 35u);
        // The first line is left out of the comparison. The other 34 lines read back must equal
        // the reference's.
        EXPECT_EQ(TLignes(relu.begin() + 1, relu.end()), TLignes(source.begin() + 1, source.end()));
        // Rereading is not a change, so closing asks nothing. The event pass removes the subwindow
        // before the next pass looks for the newest window.
        Fenetres().last()->close();
        QApplication::processEvents();
    }
}

TEST_F(Saisie, RemplacerUnFichierExistantDemandeConfirmation) {
    Ecrire("7D1J12.ord", "ancien\r\n");
    ASSERT_NE(OuvrirModification(attendu_), nullptr);
    // Refusing keeps the old bytes. The second Sauver, once accepted, replaces them with the
    // reference.
    dialogues_.Confirmations = {false};
    Cliquer("Valid");
    EXPECT_EQ(dialogues_.QuestionsConfirmees,
              QStringList{QString::fromUtf8("Ce fichier existe déjà, voulez-vous le remplacer ?\n") +
                          Chemin("7D1J12.ord")});
    EXPECT_EQ(Lire(Chemin("7D1J12.ord")), "ancien\r\n");

    dialogues_.Confirmations = {true};
    Cliquer("Valid");
    EXPECT_EQ(Lire(Chemin("7D1J12.ord")), Lire(attendu_));
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
}

// Le numéro de l'équipe vient du fichier équipe : "Sauver" n'écrit jamais hors du dossier
// de la journée ; un message clair, rien n'est écrit.
TEST_F(Saisie, SauverRefuseUnNumeroQuiSortDuDossier) {
    struct Cas {
        std::string avant, apres, numero;
    };
    // Each case rewrites the team number so it climbs out of the matchday folder, either alone or
    // after a valid-looking prefix. The same number appears in the message.
    const Cas cas[] = {{"Numero_Equipe=7", "Numero_Equipe=../../x", "../../x"},
                       {"Numero_Equipe=7", "Numero_Equipe=7 - ../y", "7 - ../y"}};
    const std::string original = Lire(equipe_);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.apres);
        std::string equipe = original;
        ASSERT_NE(equipe.find(c.avant), std::string::npos);
        equipe.replace(equipe.find(c.avant), c.avant.size(), c.apres);
        Ecrire("canaris.bsn", equipe);
        dialogues_.Messages.clear();
        ASSERT_NE(OuvrirSaisie(), nullptr);
        ComposerLesOrdres();
        Cliquer("Valid");
        EXPECT_EQ(dialogues_.Messages,
                  QStringList{QString::fromUtf8("Le numéro d'équipe \"") + QString::fromStdString(c.numero) +
                              QString::fromUtf8("\" ne peut pas servir de nom de fichier : les ordres n'ont pas "
                                                "été enregistrés.")});
        // The folder must still hold only the copied reference, and the parent folder no .ord at
        // all.
        EXPECT_TRUE(QDir(dossier_.path()).entryList({"*.ord"}, QDir::Files).contains("attendu.ord"));
        EXPECT_EQ(QDir(dossier_.path()).entryList({"*.ord"}, QDir::Files).size(), 1);
        EXPECT_TRUE(QDir(dossier_.path() + "/..").entryList({"*.ord"}, QDir::Files).isEmpty());
        // Answering No to the close prompt discards the composed orders, so the next pass starts
        // from a fresh window.
        dialogues_.Reponses3 = {TReponse::Non};
        Fenetres().last()->close();
        QApplication::processEvents();
    }
}

TEST_F(Saisie, SauverRefuseTantQueDesErreursRestent) {
    ASSERT_NE(OuvrirSaisie(), nullptr);
    // Nothing composed: every row is reported unknown and the penalty taker missing, totals are
    // zero, and the file is not created.
    Cliquer("Valid");
    EXPECT_EQ(dialogues_.Messages,
              QStringList{QString::fromUtf8("Erreurs présentes dans le fichier - Sauvegarde impossible !")});
    EXPECT_TRUE(Memo("erreurs").startsWith(" <Joueur 1 inconnu> <Joueur 2 inconnu>"));
    EXPECT_TRUE(Memo("erreurs").endsWith(QString::fromUtf8(" <Absence de tireur de pénalty>")));
    EXPECT_EQ(Memo("total"), "GB : 0 - LB : 0 - DF : 0 - MT : 0 - AV : 0");
    EXPECT_FALSE(QFile::exists(Chemin("7D1J12.ord")));
}

// "Abs" se lit en entier ; un absent tapé par son nom est refusé comme à la vérification.
TEST_F(Saisie, AbsentLisibleEtRefuseQuandSonNomEstTape) {
    ASSERT_NE(OuvrirSaisie(), nullptr);
    const int absent = RangeeEquipe(QString::fromUtf8("Lefèvre"));
    ASSERT_EQ(EqCharge()->item(absent, 3)->text(), "Abs");
    // Every team column is at least readable, measured with no base width. The Nom column keeps
    // its base 145 because that already suffices.
    for (int c = 0; c < EqCharge()->columnCount(); ++c)
        EXPECT_GE(EqCharge()->columnWidth(c), LargeurLisible(EqCharge(), c, 0)) << c;
    EXPECT_EQ(EqCharge()->columnWidth(1), 145);  // les largeurs d'origine qui suffisent restent

    // Les onze rangées de la sélection se voient sans défiler.
    EXPECT_GE(Liste()->viewport()->height(), 11 * Liste()->rowHeight(0));

    ComposerLesOrdres();
    // Typing the absent player's name bypasses the combo's filter. Valeurs then reports him
    // unavailable, and Sauver refuses.
    Valider(Frapper(0, 1, QString::fromUtf8("Lefèvre")));
    ASSERT_EQ(Rangee(0)[1], QString::fromUtf8("Lefèvre"));
    Cliquer("valzone");
    EXPECT_EQ(Memo("erreurs"), " <Joueur 1 indisponible>");
    Cliquer("Valid");
    EXPECT_EQ(dialogues_.Messages,
              QStringList{QString::fromUtf8("Erreurs présentes dans le fichier - Sauvegarde impossible !")});
    EXPECT_FALSE(QFile::exists(Chemin("7D1J12.ord")));
}

// Des ordres composés et pas encore sauvés : quitter le bureau demande d'abord.
TEST_F(Saisie, QuitterAvantDeSauverDemande) {
    const QString question =
        QString::fromUtf8("Des fenêtres contiennent des modifications non enregistrées. Quitter quand même ?");
    // Rereading an orders file does not mark the window modified. Opening the second, untouched
    // window does not either.
    ASSERT_NE(OuvrirModification(attendu_), nullptr);  // relire n'est pas modifier
    ASSERT_NE(OuvrirSaisie(), nullptr);
    // With nothing modified, quitting asks nothing and hides the desktop. show() brings it back
    // for the rest of the test.
    Declencher("ExitItem");
    EXPECT_TRUE(dialogues_.Questions.isEmpty());
    principale_->show();

    ComposerLesOrdres();
    // Refusing the question keeps the desktop visible.
    dialogues_.Reponses = {false};
    Declencher("ExitItem");
    EXPECT_EQ(dialogues_.Questions, QStringList{question});
    EXPECT_TRUE(principale_->isVisible());

    Cliquer("Valid");
    ASSERT_EQ(Lire(Chemin("7D1J12.ord")), Lire(attendu_));
    Declencher("ExitItem");
    // After the save, quitting asks no second question and the desktop is hidden.
    EXPECT_EQ(dialogues_.Questions.size(), 1);
    EXPECT_FALSE(principale_->isVisible());
}

TEST_F(Saisie, SuivantEtPrecedentAuxBornes) {
    ASSERT_NE(OuvrirSaisie(), nullptr);
    Choisir("Durand");
    EXPECT_EQ(Texte("numJou"), "Joueur 2");
    // An empty combo advances without touching the row, which stays blank.
    Choisir({});  // liste vide : on avance sans rien changer
    EXPECT_EQ(Texte("numJou"), "Joueur 3");
    EXPECT_EQ(Rangee(1), (QStringList{"", "", ""}));
    for (int i = 3; i < 11; ++i) Choisir({});
    EXPECT_EQ(Texte("numJou"), "Joueur 11");
    // At the last player, Suivant still fills row 10 and clears the combo, but the counter stays
    // at 11.
    Choisir("Faure");
    EXPECT_EQ(Texte("numJou"), "Joueur 11");
    EXPECT_EQ(Rangee(10), (QStringList{"MT", "Faure", "6"}));
    EXPECT_TRUE(C<QComboBox>("choixeq")->currentText().isEmpty());

    for (int i = 0; i < 10; ++i) Cliquer("precedent");
    EXPECT_EQ(Texte("numJou"), "Joueur 1");
    auto* combo = C<QComboBox>("choixeq");
    QTest::keyClicks(combo->lineEdit(), "Blanc");
    // At the first player, Précédent does not move, yet it still applies the name typed in the
    // combo to row 0.
    Cliquer("precedent");
    EXPECT_EQ(Texte("numJou"), "Joueur 1");
    EXPECT_EQ(Rangee(0), (QStringList{"MT", "Blanc", "6"}));

    // An unknown name raises a message and leaves the row as it was, but Suivant still advances to
    // player 2.
    QTest::keyClicks(combo->lineEdit(), "Zidane");
    Cliquer("suivant");
    EXPECT_EQ(dialogues_.Messages, QStringList{" <Joueur 1 inconnu>"});
    EXPECT_EQ(Rangee(0), (QStringList{"MT", "Blanc", "6"}));
    EXPECT_EQ(Texte("numJou"), "Joueur 2");
}

TEST_F(Saisie, LaLettreTapeeDevientLePosteAussitot) {
    ASSERT_NE(OuvrirSaisie(), nullptr);
    // One letter maps at once to a position: "m" becomes MT, "a" becomes AV, and "x" leaves the
    // cell empty.
    QLineEdit* editeur = Frapper(0, 0, "m");
    ASSERT_NE(editeur, nullptr);
    EXPECT_EQ(editeur->text(), "MT");
    Valider(editeur);
    EXPECT_EQ(Liste()->item(0, 0)->text(), "MT");

    editeur = Frapper(1, 0, "x");
    Valider(editeur);
    EXPECT_EQ(Liste()->item(1, 0)->text(), "");

    // "Z" matches no position, so "ZZ" stays as typed. Two characters are kept even when unknown.
    editeur = Frapper(2, 0, "ZZ");
    EXPECT_EQ(editeur->text(), "ZZ");
    Valider(editeur);
    EXPECT_EQ(Liste()->item(2, 0)->text(), "ZZ");

    editeur = Frapper(3, 0, "a");
    EXPECT_EQ(editeur->text(), "AV");
    // "a" has already become "AV", so the "x" makes three characters and the cell empties. "dx"
    // behaves the same way.
    QTest::keyClicks(editeur, "x");  // trois caractères : la case se vide
    EXPECT_EQ(editeur->text(), "");
    Valider(editeur);
    EXPECT_EQ(Liste()->item(3, 0)->text(), "");

    // La règle ne touche que la colonne "Pos.".
    editeur = Frapper(4, 1, "m");
    Valider(editeur);
    EXPECT_EQ(Liste()->item(4, 1)->text(), "m");
}

TEST_F(Saisie, DoubleClicTransfereNomVersNom) {
    ASSERT_NE(OuvrirSaisie(), nullptr);
    const int petit = RangeeEquipe("Petit");
    // Cellule courante dans "Pos." : rien.
    CliquerCellule(Liste(), 0, 0);
    DoubleCliquer(EqCharge(), petit, 1);
    EXPECT_EQ(Rangee(0), (QStringList{"", "", ""}));
    // Double-clic hors de la colonne "Nom" de l'équipe : rien.
    CliquerCellule(Liste(), 0, 1);
    // Column 3 of the team table is not Nom, so nothing is transferred.
    DoubleCliquer(EqCharge(), petit, 3);
    EXPECT_EQ(Rangee(0), (QStringList{"", "", ""}));
    // Position vide : les deux premiers caractères du poste, niveau corrigé (6 - 2 div 1).
    CliquerCellule(Liste(), 0, 1);
    DoubleCliquer(EqCharge(), petit, 1);
    EXPECT_EQ(Rangee(0), (QStringList{"LB", "Petit", "4"}));
    // Un libéro garde son niveau en défense, en perd un au milieu.
    Valider(Frapper(1, 0, "d"));
    Valider(Frapper(2, 0, "m"));
    CliquerCellule(Liste(), 1, 1);
    DoubleCliquer(EqCharge(), petit, 1);
    CliquerCellule(Liste(), 2, 1);
    DoubleCliquer(EqCharge(), petit, 1);
    EXPECT_EQ(Rangee(1), (QStringList{"DF", "Petit", "4"}));
    // Le milieu n'est pas l'un de ses postes : il y prend le sien.
    EXPECT_EQ(Rangee(2), (QStringList{"LB", "Petit", "4"}));
    // Un joueur indisponible.
    CliquerCellule(Liste(), 3, 1);
    // An unavailable player raises a message and the row stays blank.
    DoubleCliquer(EqCharge(), RangeeEquipe(QString::fromUtf8("Lefèvre")), 1);
    EXPECT_EQ(dialogues_.Messages, QStringList{"Joueur actuellement indisponible !"});
    EXPECT_EQ(Rangee(3), (QStringList{"", "", ""}));
}

// La fenêtre garde l'équipe chargée : la table ne fait que la montrer, un texte changé
// dedans ne change ni le double-clic, ni "Suivant", ni le tireur.
TEST_F(Saisie, LEquipeChargeeFaitFoiPasLaTable) {
    ASSERT_NE(OuvrirSaisie(), nullptr);
    const int roux = RangeeEquipe("Roux");
    // Only the shown texts are edited. Double-click, right click and Suivant still use the loaded
    // team, so they produce Roux and no message.
    EqCharge()->item(roux, 1)->setText("Intrus");
    EqCharge()->item(roux, 3)->setText("Abs");
    CliquerCellule(Liste(), 0, 1);
    DoubleCliquer(EqCharge(), roux, 1);
    EXPECT_EQ(Rangee(0)[1], "Roux");
    // The right click here is on column 4, while ComposerLesOrdres uses column 2. Both set the
    // penalty taker.
    CliquerCellule(EqCharge(), roux, 4, Qt::RightButton);
    EXPECT_EQ(Texte("penalty"), "Roux");
    Choisir("Roux");
    EXPECT_EQ(Rangee(0)[1], "Roux");
    EXPECT_TRUE(dialogues_.Messages.isEmpty()) << dialogues_.Messages.join(" | ").toStdString();
}

TEST_F(Saisie, PenaltyAuClicDroitSeulement) {
    ASSERT_NE(OuvrirSaisie(), nullptr);
    // A left click on the same cell leaves the penalty field empty.
    CliquerCellule(EqCharge(), RangeeEquipe("Roux"), 4, Qt::LeftButton);
    EXPECT_TRUE(Texte("penalty").isEmpty());
    CliquerCellule(EqCharge(), RangeeEquipe("Roux"), 4, Qt::RightButton);
    EXPECT_EQ(Texte("penalty"), "Roux");
}

TEST_F(Saisie, TerrainExterieurRemetLesPointsDeDomicile) {
    ASSERT_NE(OuvrirSaisie(), nullptr);
    Cocher("terrain0");
    EXPECT_TRUE(C<QLineEdit>("DFdom")->isEnabled());
    EXPECT_EQ(C<QLabel>("Label5")->text(), "Dom (6)");
    Remplacer("DFdom", "3");
    Remplacer("AVdom", "2");
    // Switching to exterior zeroes and disables the Dom fields and shows "Dom (0)". Going back
    // home re-enables them still at zero.
    Cocher("terrain1");
    EXPECT_EQ(C<QLabel>("Label5")->text(), "Dom (0)");
    for (const char* nom : {"DFdom", "MTdom", "AVdom"}) {
        EXPECT_EQ(Texte(nom), "0");
        EXPECT_FALSE(C<QLineEdit>(nom)->isEnabled());
    }
    Cocher("terrain0");
    EXPECT_EQ(Texte("DFdom"), "0");
    EXPECT_TRUE(C<QLineEdit>("DFdom")->isEnabled());
    EXPECT_EQ(C<QLabel>("Label5")->text(), "Dom (6)");
}

TEST_F(Saisie, RazVideLaSelectionEtLesPoints) {
    ASSERT_NE(OuvrirModification(attendu_), nullptr);
    Cocher("style0");
    Cliquer("valzone");
    const QString total = Memo("total");
    const QString legende = C<QLabel>("Label7")->text();
    // RAZ clears the rows, points, errors and penalty, but keeps the total, the PM caption and
    // both radio choices computed or set before.
    Cliquer("raz");
    for (int r = 0; r < 11; ++r) EXPECT_EQ(Rangee(r), (QStringList{"", "", ""})) << r;
    for (const char* nom : {"GBjd", "DFdom", "AVpm"}) EXPECT_EQ(Texte(nom), "0");
    EXPECT_TRUE(Memo("erreurs").isEmpty());
    EXPECT_TRUE(Texte("penalty").isEmpty());
    EXPECT_EQ(Memo("total"), total);
    EXPECT_EQ(C<QLabel>("Label7")->text(), legende);
    EXPECT_TRUE(C<QRadioButton>("terrain0")->isChecked());
    EXPECT_TRUE(C<QRadioButton>("style0")->isChecked());
}

TEST_F(Saisie, ValeursArreteesParUnNiveauIllisible) {
    ASSERT_NE(OuvrirModification(attendu_), nullptr);
    // Un nom et un niveau tapés à la main.
    Valider(Frapper(10, 1, "Zidane"));
    Valider(Frapper(10, 2, "x"));
    EXPECT_EQ(Rangee(10), (QStringList{"AV", "Zidane", "x"}));
    Cliquer("valzone");
    // Valeurs stops at the unreadable level with a single message. Totals and errors stay empty,
    // PM stays "-", row 1 keeps the value read from the file, and Sauver writes nothing.
    EXPECT_EQ(dialogues_.Messages, QStringList{QString::fromUtf8("'x' n'est pas une valeur entière correcte")});
    EXPECT_TRUE(Memo("total").isEmpty());
    EXPECT_TRUE(Memo("erreurs").isEmpty());
    EXPECT_EQ(C<QLabel>("Label7")->text(), "PM (-)");
    EXPECT_EQ(Rangee(1), (QStringList{"LB", "Petit", "4"}));
    Cliquer("Valid");
    EXPECT_FALSE(QFile::exists(Chemin("7D1J12.ord")));
}

// "Fermer" (ou la case) : la question seulement si quelque chose a changé depuis le
// chargement ou le dernier "Sauver" ; Oui enregistre puis ferme, Non ferme sans rien
// écrire, Annuler garde la fenêtre telle quelle ; un enregistrement refusé la garde.
TEST_F(Saisie, FermerDemandeOuiNonAnnuler) {
    const QString question = QString::fromUtf8("Voulez-vous enregistrer avant de quitter ?");
    // Relire n'est pas modifier : aucune question.
    ASSERT_NE(OuvrirModification(attendu_), nullptr);
    Cliquer("Fermer");
    QApplication::processEvents();
    EXPECT_TRUE(dialogues_.Questions3.isEmpty());
    EXPECT_TRUE(dialogues_.QuestionsConfirmees.isEmpty());
    EXPECT_TRUE(Fenetres().isEmpty());

    struct Cas {
        TReponse reponse;
        bool resteOuverte;
        bool ecrit;
    };
    // Cancel keeps the window and writes nothing, No closes without writing, and Yes saves and
    // then closes.
    const Cas cas[] = {
        {TReponse::Annuler, true, false}, {TReponse::Non, false, false}, {TReponse::Oui, false, true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.reponse));
        QFile::remove(Chemin("7D1J12.ord"));
        dialogues_.Questions3.clear();
        ASSERT_NE(OuvrirModification(attendu_), nullptr);
        Remplacer("GBjd", "1");
        // Returning to the loaded value clears the modified flag. A real difference sets it again
        // and adds "*" to the title.
        Remplacer("GBjd", "2");  // revenu à la valeur lue : rien à perdre
        EXPECT_FALSE(fenetre_->isWindowModified());
        Remplacer("AVjd", "0");
        EXPECT_TRUE(fenetre_->isWindowModified());
        EXPECT_EQ(Titre(Fenetres().last()), equipe_ + "*");
        dialogues_.Reponses3 = {c.reponse};
        Cliquer("Fermer");
        QApplication::processEvents();
        EXPECT_EQ(dialogues_.Questions3, QStringList{question});
        EXPECT_EQ(Fenetres().size(), c.resteOuverte ? 1 : 0);
        EXPECT_EQ(QFile::exists(Chemin("7D1J12.ord")), c.ecrit);
        if (c.resteOuverte) {
            EXPECT_EQ(Texte("AVjd"), "0");  // les changements sont toujours là
            EXPECT_TRUE(fenetre_->isWindowModified());
            dialogues_.Reponses3 = {TReponse::Non};
            Fenetres().last()->close();
            QApplication::processEvents();
        }
    }
    // The Yes pass runs last, so the file it saved holds the changed AVjd value on the Jeu_dur
    // line.
    EXPECT_NE(Lire(Chemin("7D1J12.ord")).find("Jeu_dur=4,2,0,1,1,0\r\n"), std::string::npos);

    // Oui avec des erreurs : l'enregistrement est refusé, la fenêtre reste ouverte.
    QFile::remove(Chemin("7D1J12.ord"));
    ASSERT_NE(OuvrirSaisie(), nullptr);
    // One player picked marks the window modified while errors remain. Yes then hits the save
    // refusal and the window stays open.
    Choisir("Durand");
    dialogues_.Messages.clear();
    dialogues_.Reponses3 = {TReponse::Oui};
    Cliquer("Fermer");
    QApplication::processEvents();
    EXPECT_EQ(dialogues_.Messages,
              QStringList{QString::fromUtf8("Erreurs présentes dans le fichier - Sauvegarde impossible !")});
    EXPECT_EQ(Fenetres().size(), 1);
    EXPECT_FALSE(QFile::exists(Chemin("7D1J12.ord")));

    // Oui, puis Annuler au remplacement d'un fichier présent : rien d'écrit, la fenêtre reste.
    dialogues_.Reponses3 = {TReponse::Non};
    Fenetres().last()->close();
    QApplication::processEvents();
    Ecrire("7D1J12.ord", "ancien\r\n");
    ASSERT_NE(OuvrirModification(attendu_), nullptr);
    Remplacer("AVjd", "0");
    dialogues_.Reponses3 = {TReponse::Oui};
    // Yes leads to the replace confirmation. Refusing it keeps the old bytes and the window.
    dialogues_.Confirmations = {false};
    Cliquer("Fermer");
    QApplication::processEvents();
    EXPECT_EQ(Lire(Chemin("7D1J12.ord")), "ancien\r\n");
    EXPECT_EQ(Fenetres().size(), 1);
}

// Juste après un "Sauver" réussi, ni la fermeture ni la sortie ne demandent rien.
TEST_F(Saisie, PasDeQuestionApresSauver) {
    ASSERT_NE(OuvrirSaisie(), nullptr);
    ComposerLesOrdres();
    EXPECT_TRUE(fenetre_->isWindowModified());
    Cliquer("Valid");
    ASSERT_EQ(Lire(Chemin("7D1J12.ord")), Lire(attendu_));
    // A successful Sauver clears the modified flag and the "*", so Fermer closes without any
    // question.
    EXPECT_FALSE(fenetre_->isWindowModified());
    EXPECT_EQ(Titre(Fenetres().last()), equipe_);
    Cliquer("Fermer");
    QApplication::processEvents();
    EXPECT_TRUE(dialogues_.Questions3.isEmpty());
    EXPECT_TRUE(dialogues_.QuestionsConfirmees.isEmpty());
    EXPECT_TRUE(Fenetres().isEmpty());
}

// "Sauver" écrit dans le dossier de la journée (RepSauvegarde, relatif au dossier de
// krt.ini), quel que soit le dossier courant ; un fichier remplacé garde ses anciens
// octets dans l'historique et son origine devient la saisie.
TEST_F(Saisie, SauverDansLeDossierDeLaJourneeAvecHistorique) {
    ASSERT_TRUE(QDir(dossier_.path()).mkdir("journee"));
    // Moves the save folder to journee/. Restarting the desktop makes it read krt.ini again.
    RemplacerDansIni("J,12,./,./,11,", "J,12,./,journee/,11,");
    principale_.reset();
    Demarrer();
    ASSERT_TRUE(QDir(dossier_.path()).mkdir("ailleurs"));
    // The current directory points elsewhere, to show it plays no part in where Sauver writes.
    QDir::setCurrent(Chemin("ailleurs"));
    Ecrire("journee/7D1J12.ord", "ancien\r\n");
    ASSERT_NE(OuvrirModification(attendu_), nullptr);
    dialogues_.Confirmations = {true};
    Cliquer("Valid");
    EXPECT_EQ(dialogues_.QuestionsConfirmees,
              QStringList{QString::fromUtf8("Ce fichier existe déjà, voulez-vous le remplacer ?\n") +
                          Chemin("journee/7D1J12.ord")});
    EXPECT_EQ(Lire(Chemin("journee/7D1J12.ord")), Lire(attendu_));
    EXPECT_FALSE(QFile::exists(Chemin("ailleurs/7D1J12.ord")));
    EXPECT_FALSE(QFile::exists(Chemin("7D1J12.ord")));
    const THistoriqueOrdres historique(Chemin("journee/").toStdString());
    const auto versions = historique.Versions("7D1J12.ord");
    // The replaced bytes are kept as exactly one version, and the file's current origin becomes
    // the entry window.
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(Lire(QString::fromStdString(versions[0].Fichier)), "ancien\r\n");
    EXPECT_EQ(historique.OrigineActuelle("7D1J12.ord").Genre, TGenreOrigine::Saisie);
}

// "DF", "df" et les codes d'une lettre donnent le poste, tapés dans la case.
TEST_F(Saisie, PosteTapeEnEntierOuEnUneLettre) {
    ASSERT_NE(OuvrirSaisie(), nullptr);
    // Each pair gives the keys typed and the expected position. The typed text ends in the model's
    // Pos. field as well as in the cell.
    const std::pair<const char*, const char*> cas[] = {{"DF", "DF"}, {"df", "DF"}, {"d", "DF"},  {"Mt", "MT"},
                                                       {"gb", "GB"}, {"av", "AV"}, {"LB", "LB"}, {"dx", ""}};
    int rangee = 0;
    for (const auto& [tape, poste] : cas) {
        SCOPED_TRACE(tape);
        QLineEdit* editeur = Frapper(rangee, 0, QString::fromLatin1(tape));
        ASSERT_NE(editeur, nullptr);
        EXPECT_EQ(editeur->text(), QString::fromLatin1(poste));
        Valider(editeur);
        EXPECT_EQ(Liste()->item(rangee, 0)->text(), QString::fromLatin1(poste));
        EXPECT_EQ(fenetre_->Modele().Saisie().Rangees[static_cast<std::size_t>(rangee)].Pos, poste);
        ++rangee;
    }
}

TEST_F(Saisie, FichiersIllisibles) {
    // Équipe introuvable : aucune fenêtre.
    dialogues_.Ouvertures = {Chemin("absente.bsn")};
    // A team file that cannot be found shows a message naming the path and opens no window.
    Declencher("SpeedButton3");
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_EQ(dialogues_.Messages, QStringList{"Fichier introuvable\n" + Chemin("absente.bsn")});
    // Annulé : rien.
    dialogues_.Messages.clear();
    // An empty answer cancels. This holds for the team dialog, and for the team dialog after an
    // orders file was chosen.
    dialogues_.Ouvertures = {QString()};
    Declencher("SaisieEqBSN1");
    dialogues_.Ouvertures = {attendu_, QString()};
    Declencher("ModifierOrdres1");
    EXPECT_TRUE(Fenetres().isEmpty());
    EXPECT_TRUE(dialogues_.Messages.isEmpty());
    // Ordres introuvables : la fenêtre reste ouverte avec l'équipe seule.
    ASSERT_NE(OuvrirModification(Chemin("absent.ord")), nullptr);
    EXPECT_EQ(dialogues_.Messages, QStringList{"Fichier introuvable\n" + Chemin("absent.ord")});
    EXPECT_EQ(Fenetres().size(), 1);
    EXPECT_EQ(EqCharge()->rowCount(), 14);
    EXPECT_EQ(Rangee(0), (QStringList{"", "", ""}));
}

}  // namespace
}  // namespace krt
