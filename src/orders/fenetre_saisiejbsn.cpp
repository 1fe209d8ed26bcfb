/*
 * Builds the window where one side's orders are composed. Its selection grid (position, name,
 * level) is filled by double-clicking a player in the team grid, or by typing a name and stepping
 * with Précédent/Suivant. It also holds points fields per line, a penalty taker picked by
 * right-click, and an errors/total area. Saisie reads all controls into a TSaisieValeurs; Valeurs
 * scores it and OrdresSaisis turns it into the file that Sauver writes, while ValidClick scores
 * first and refuses to save while errors show. affichEq must run before any transfer, because
 * equipe_ holds the loaded team grid that Transfert, ValidJoueur and selectpeno read.
 */
#include "orders/fenetre_saisiejbsn.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextBlock>
#include <QVBoxLayout>
#include <functional>

#include "config/parametres.h"
#include "orders/ordres.h"
#include "orders/saisiejbsn.h"
#include "regles/composition.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"
#include "ui/codec.h"
#include "ui/contexte.h"
#include "ui/dialogues.h"
#include "ui/grille_qt.h"
#include "ui/ouvrir.h"
#include "ui/protection.h"

namespace krt {
namespace {

// Row height in pixels, also used as the minimum column width so the 25-pixel columns of the team
// grid can be set.
constexpr int kHauteurRangee = 17;
// Widths of the Pos., Nom and Niv. columns of the selection grid, in that order.
constexpr std::array<int, 3> kLargeursListe{37, 236, 30};

// Éditeur de la colonne "Pos." : la lettre tapée devient le code aussitôt,
// le texte validé suit la même règle. La fenêtre relie chaque éditeur créé.
class TDelegatePosition : public QStyledItemDelegate {
public:
    TDelegatePosition(std::function<void(QLineEdit*)> relier, QObject* parent)
        : QStyledItemDelegate(parent), relier_(std::move(relier)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editeur = new QLineEdit(parent);
        editeur->setFrame(false);
        // Each new editor is passed to the window's callback, so typing in a position cell reaches
        // selecpos while the cell is being edited.
        relier_(editeur);
        return editeur;
    }

    void setModelData(QWidget* editeur, QAbstractItemModel* modele, const QModelIndex& index) const override {
        const auto* ligne = qobject_cast<QLineEdit*>(editeur);
        if (!ligne) return;
        // On commit the typed text goes through CodePosition, so the cell stores the position code
        // rather than the raw text.
        modele->setData(index, VersUnicode(CodePosition(VersAnsi(ligne->text()))));
    }

private:
    std::function<void(QLineEdit*)> relier_;
};

QTableWidget* CreerTable(const char* nom, int colonnes, QWidget* parent) {
    auto* table = new QTableWidget(0, colonnes, parent);
    table->setObjectName(nom);
    table->verticalHeader()->hide();
    // Les tailles minimales du style dépassent les rangées de 17 et les colonnes de 25 pixels.
    table->verticalHeader()->setMinimumSectionSize(kHauteurRangee);
    table->verticalHeader()->setDefaultSectionSize(kHauteurRangee);
    table->horizontalHeader()->setMinimumSectionSize(kHauteurRangee);
    // One cell at a time, so currentRow and currentColumn name the single target of a transfer.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    return table;
}

QPushButton* CreerBouton(const char* nom, const QString& texte, QWidget* parent) {
    auto* bouton = new QPushButton(texte, parent);
    bouton->setObjectName(nom);
    return bouton;
}

// Button ids are the item indexes, and object names are nom plus the index (for example terrain0,
// terrain1). The group is returned through the groupe reference for the caller to keep.
QGroupBox* CreerChoix(const char* nom, const QString& titre, const QStringList& items, int coche,
                      QButtonGroup*& groupe, QWidget* parent) {
    auto* boite = new QGroupBox(titre, parent);
    boite->setObjectName(nom);
    auto* disposition = new QVBoxLayout(boite);
    groupe = new QButtonGroup(boite);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], boite);
        radio->setObjectName(QString::fromLatin1(nom) + QString::number(i));
        radio->setChecked(i == coche);
        groupe->addButton(radio, i);
        disposition->addWidget(radio);
    }
    return boite;
}

// Only the first line of the title memo is used, both to name the orders file and as the title
// written into it.
QString PremiereLigne(const QPlainTextEdit* memo) { return memo->document()->firstBlock().text(); }

}  // namespace

TSaisieJbsn::TSaisieJbsn(TContexte& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
    setObjectName("TSaisieJbsn");
    setWindowTitle(QStringLiteral("Saisie Equipe BSN"));
    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(CreerHaut());
    auto* milieu = new QHBoxLayout;
    milieu->addWidget(CreerSelection());
    milieu->addWidget(CreerEquipe(), 1);
    disposition->addLayout(milieu, 1);
    disposition->addWidget(CreerBas());
    // Hidden field holding the team file path; Saisie reads it into FichierEquipe.
    EqBSN_ = new QLineEdit(this);
    EqBSN_->setObjectName("EqBSN");
    EqBSN_->hide();
    TitreTab();

    Relier(terrain_, &QButtonGroup::idToggled, this, ctx_.Dialogues, [this](int id, bool coche) {
        if (coche) choixdom(id);
    });
    Relier(EqCharge_, &QTableWidget::cellDoubleClicked, this, ctx_.Dialogues, &TSaisieJbsn::Transfert);
    // Right-clicks on the team grid pick the penalty taker; the filter sits on the viewport
    // because that is where mouse presses arrive.
    EqCharge_->viewport()->installEventFilter(this);
    // Ce qui se compose ici n'est écrit que par "Sauver" : la fenêtre principale demande avant de quitter.
    const auto modifiee = [this] { MarquerModifiee(this); };
    // itemChanged also fires for cells written by code, such as transfers, RAZ or the values
    // computation, so these mark the window modified too.
    connect(Liste_, &QTableWidget::itemChanged, this, modifiee);
    // findChildren runs after every section is built, so all line edits present now are covered.
    // textEdited fires only on user typing, not on setText. Position editors created later by the
    // delegate are not in this list; their commits reach itemChanged.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) connect(edit, &QLineEdit::textEdited, this, modifiee);
    connect(terrain_, &QButtonGroup::idToggled, this, modifiee);
    connect(style_, &QButtonGroup::idToggled, this, modifiee);
    // Only the Pos. column gets this delegate; the name and level columns keep the default editor.
    Liste_->setItemDelegateForColumn(kListePos, new TDelegatePosition(
                                                    [this](QLineEdit* e) {
                                                        Relier(e, &QLineEdit::textEdited, this, ctx_.Dialogues,
                                                               [this, e] { selecpos(e); });
                                                    },
                                                    this));
}

QWidget* TSaisieJbsn::CreerHaut() {
    auto* haut = new QWidget(this);
    auto* disposition = new QHBoxLayout(haut);
    disposition->setContentsMargins(0, 0, 0, 0);
    Titre_ = new QPlainTextEdit(haut);
    Titre_->setObjectName("Titre");
    Titre_->setReadOnly(true);
    // Room for two lines of the title.
    Titre_->setMaximumHeight(2 * fontMetrics().height() + 8);
    Titre_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* gauche = new QVBoxLayout;
    gauche->addWidget(Titre_);
    auto* choix = new QHBoxLayout;
    // Index 1 is checked at start (away, and no offside trap), which matches the home fields being
    // created disabled.
    choix->addWidget(CreerChoix("terrain", QStringLiteral("Terrain"),
                                {QStringLiteral("domicile"), QStringLiteral("exterieur ")}, 1, terrain_, haut));
    choix->addWidget(CreerChoix("style", QStringLiteral("Style de Jeu"),
                                {QStringLiteral("Hors Jeu"), QStringLiteral("Sans Hors Jeu")}, 1, style_, haut));
    gauche->addLayout(choix);
    disposition->addLayout(gauche, 1);
    disposition->addWidget(CreerPoints());
    return haut;
}

// Every points field starts at "0", and longueur caps the number of characters typed.
QLineEdit* TSaisieJbsn::CreerPoint(const char* nom, int longueur, bool actif) {
    auto* edit = new QLineEdit(QStringLiteral("0"), this);
    edit->setObjectName(nom);
    edit->setMaxLength(longueur);
    edit->setEnabled(actif);
    edit->setFixedWidth(30);
    return edit;
}

QWidget* TSaisieJbsn::CreerPoints() {
    auto* bloc = new QWidget(this);
    auto* grille = new QGridLayout(bloc);
    // Line headings go in row 0, columns 1 to 5; column 0 holds the row legends.
    const char* lignes[] = {"GB", "LB", "DF", "MT", "AV"};
    for (int l = 0; l < 5; ++l)
        grille->addWidget(new QLabel(QString::fromLatin1(lignes[l]), bloc), 0, l + 1, Qt::AlignCenter);
    Label5_ = new QLabel(VersUnicode(LegendePoints(kSigleDomicile, kMaxPointsDomicile)), bloc);
    Label5_->setObjectName("Label5");
    auto* label6 = new QLabel(VersUnicode(LegendePoints(kSigleJeuDur, kMaxPointsJeuDur)), bloc);
    label6->setObjectName("Label6");
    Label7_ = new QLabel(QStringLiteral("PM (-)"), bloc);
    Label7_->setObjectName("Label7");
    grille->addWidget(Label5_, 1, 0);
    grille->addWidget(label6, 2, 0);
    grille->addWidget(Label7_, 3, 0);
    const char* nomsJd[] = {"GBjd", "LBjd", "DFjd", "MTjd", "AVjd"};
    // GB and LB have no home or motivation field: their dom_ and pm_ slots stay null, which Saisie
    // checks.
    const char* nomsDom[] = {"", "", "DFdom", "MTdom", "AVdom"};
    const char* nomsPm[] = {"", "", "DFpm", "MTpm", "AVpm"};
    for (int l = 0; l < 5; ++l) {
        const auto i = static_cast<std::size_t>(l);
        jd_[i] = CreerPoint(nomsJd[l], 2, true);
        grille->addWidget(jd_[i], 2, l + 1);
        if (l < kDF) continue;
        // Le match est à l'extérieur au départ : pas de points de domicile.
        dom_[i] = CreerPoint(nomsDom[l], 1, false);
        pm_[i] = CreerPoint(nomsPm[l], 1, true);
        grille->addWidget(dom_[i], 1, l + 1);
        grille->addWidget(pm_[i], 3, l + 1);
    }
    return bloc;
}

QWidget* TSaisieJbsn::CreerSelection() {
    auto* bloc = new QWidget(this);
    auto* disposition = new QVBoxLayout(bloc);
    disposition->setContentsMargins(0, 0, 0, 0);
    Liste_ = CreerTable("Liste", 3, bloc);
    Liste_->setRowCount(kRangeesSelection);
    Liste_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    for (int r = 0; r < kRangeesSelection; ++r)
        for (int c = 0; c < 3; ++c) Liste_->setItem(r, c, new QTableWidgetItem);
    // 37 + 236 + 30 + 6 = 309 pixels.
    Liste_->setMinimumWidth(kLargeursListe[0] + kLargeursListe[1] + kLargeursListe[2] + 6);
    // Les onze rangées se voient sans défiler.
    Liste_->setMinimumHeight(Liste_->horizontalHeader()->sizeHint().height() + kRangeesSelection * kHauteurRangee +
                             2 * Liste_->frameWidth() + 2);
    disposition->addWidget(Liste_, 1);

    auto* choix = new QHBoxLayout;
    // The player counter is read-only: NumeroJoueur parses it and only the Précédent and Suivant
    // buttons change it.
    numJou_ = new QLineEdit(QStringLiteral(" Joueur 1"), bloc);
    numJou_->setObjectName("numJou");
    numJou_->setReadOnly(true);
    choixeq_ = new QComboBox(bloc);
    choixeq_->setObjectName("choixeq");
    // Editable with NoInsert: a typed name is read through currentText without being added to the
    // list.
    choixeq_->setEditable(true);
    choixeq_->setInsertPolicy(QComboBox::NoInsert);
    auto* precedent = CreerBouton("precedent", QStringLiteral("Précédent"), bloc);
    auto* suivant = CreerBouton("suivant", QStringLiteral("Suivant"), bloc);
    choix->addWidget(numJou_);
    choix->addWidget(choixeq_, 1);
    choix->addWidget(precedent);
    choix->addWidget(suivant);
    disposition->addLayout(choix);
    Relier(suivant, &QPushButton::clicked, this, ctx_.Dialogues, &TSaisieJbsn::suivantClick);
    Relier(precedent, &QPushButton::clicked, this, ctx_.Dialogues, &TSaisieJbsn::precedentClick);

    auto* peno = new QHBoxLayout;
    peno->addWidget(new QLabel(QStringLiteral("Penalty"), bloc));
    penalty_ = new QLineEdit(bloc);
    penalty_->setObjectName("penalty");
    peno->addWidget(penalty_, 1);
    disposition->addLayout(peno);
    return bloc;
}

QWidget* TSaisieJbsn::CreerEquipe() {
    EqCharge_ = CreerTable("EqCharge", kColonnesReduites, this);
    EqCharge_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return EqCharge_;
}

QWidget* TSaisieJbsn::CreerBas() {
    auto* bas = new QWidget(this);
    auto* disposition = new QHBoxLayout(bas);
    disposition->setContentsMargins(0, 0, 0, 0);
    auto* groupe = new QGroupBox(QStringLiteral("Erreurs"), bas);
    auto* dispoErreurs = new QVBoxLayout(groupe);
    erreurs_ = new QPlainTextEdit(groupe);
    erreurs_->setObjectName("erreurs");
    erreurs_->setReadOnly(true);
    erreurs_->setPlainText(QString(11, QLatin1Char('\n')));  // douze lignes vides
    dispoErreurs->addWidget(erreurs_);
    disposition->addWidget(groupe, 1);

    auto* droite = new QVBoxLayout;
    droite->addWidget(new QLabel(QStringLiteral("Total"), bas));
    total_ = new QPlainTextEdit(bas);
    total_->setObjectName("total");
    total_->setReadOnly(true);
    total_->setMaximumHeight(3 * fontMetrics().height() + 8);
    droite->addWidget(total_);
    auto* boutons = new QHBoxLayout;
    auto* raz = CreerBouton("raz", QStringLiteral("RAZ"), bas);
    auto* valeurs = CreerBouton("valzone", QStringLiteral("Valeurs"), bas);
    auto* sauver = CreerBouton("Valid", QStringLiteral("Sauver"), bas);
    auto* fermer = CreerBouton("Fermer", QStringLiteral("Fermer"), bas);
    for (auto* b : {raz, valeurs, sauver, fermer}) boutons->addWidget(b);
    droite->addLayout(boutons);
    droite->addStretch();
    disposition->addLayout(droite, 1);
    Relier(raz, &QPushButton::clicked, this, ctx_.Dialogues, &TSaisieJbsn::razClick);
    Relier(valeurs, &QPushButton::clicked, this, ctx_.Dialogues, &TSaisieJbsn::valzoneClick);
    Relier(sauver, &QPushButton::clicked, this, ctx_.Dialogues, &TSaisieJbsn::ValidClick);
    Relier(fermer, &QPushButton::clicked, this, ctx_.Dialogues, &TSaisieJbsn::FermerClick);
    return bas;
}

// affichEq calls this again after copying a team into EqCharge_.
void TSaisieJbsn::TitreTab() {
    Liste_->setHorizontalHeaderLabels({QStringLiteral("Pos."), QStringLiteral("Nom"), QStringLiteral("Niv.")});
    for (int c = 0; c < 3; ++c) Liste_->setColumnWidth(c, kLargeursListe[static_cast<std::size_t>(c)]);
    EqCharge_->setHorizontalHeaderLabels(
        {"Num.", "Nom", "Pos.", "Niv.", "Age", "PF", "Buts", "St", "LB", "DF", "MT", "AV"});
    // Nom is 145 pixels, Pos. is 52 and every other column is 25; ElargirAuContenu then widens any
    // cell that does not fit.
    for (int c = 0; c < kColonnesReduites; ++c) EqCharge_->setColumnWidth(c, c == 1 ? 145 : c == 2 ? 52 : 25);
    // Chaque case se lit en entier ("Abs" d'un absent).
    ElargirAuContenu(EqCharge_);
}

// A missing item reads as an empty string, so empty rows need no special case.
QString TSaisieJbsn::Cellule(const QTableWidget* table, int rangee, int colonne) const {
    const auto* item = table->item(rangee, colonne);
    return item ? item->text() : QString();
}

// The item is created when missing, so a write works on any cell inside the table's current size.
void TSaisieJbsn::EcrireCellule(QTableWidget* table, int rangee, int colonne, const QString& texte) {
    auto* item = table->item(rangee, colonne);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(rangee, colonne, item);
    }
    item->setText(texte);
}

// checkedId returns -1 when no button is checked, which matches neither kDomicile nor kHorsJeu.
int TSaisieJbsn::Item(const QButtonGroup* groupe) const { return groupe->checkedId(); }

void TSaisieJbsn::affichEq(const QString& fichierEquipe, const TEquipeSaisie& equipe) {
    EqBSN_->setText(fichierEquipe);
    Titre_->setPlainText(VersUnicode(equipe.Titre));
    equipe_ = equipe.Grille;
    CopierDansTable(equipe_, EqCharge_);
    TitreTab();
    for (const std::string& nom : equipe.Disponibles) choixeq_->addItem(VersUnicode(nom));
    // The available names are appended and the edit field left blank, so no player is preselected.
    choixeq_->setCurrentIndex(-1);
    choixeq_->clearEditText();
}

void TSaisieJbsn::AffiEqMBSN(const TOrdresRelus& o) {
    // Le terrain d'abord : passer à l'extérieur remet les points de domicile à "0".
    if (o.Terrain) terrain_->button(*o.Terrain == kDomicile ? 0 : 1)->setChecked(true);
    if (o.Style) style_->button(*o.Style == kHorsJeu ? 0 : 1)->setChecked(true);
    for (int l = kDF; l <= kAV; ++l) {
        const auto i = static_cast<std::size_t>(l);
        // The home and motivation values cover DF, MT and AV only, hence the index shift: l = kDF
        // reads their first element.
        if (o.Domicile) dom_[i]->setText(VersUnicode((*o.Domicile)[i - static_cast<std::size_t>(kDF)]));
        if (o.Motivation) pm_[i]->setText(VersUnicode((*o.Motivation)[i - static_cast<std::size_t>(kDF)]));
    }
    if (o.JeuDur)
        for (std::size_t i = 0; i < jd_.size(); ++i) jd_[i]->setText(VersUnicode((*o.JeuDur)[i]));
    if (o.Penalty) penalty_->setText(VersUnicode(*o.Penalty));
    // Rows missing from the re-read orders keep their current cells.
    for (int r = 0; r < kRangeesSelection; ++r) {
        const auto& j = o.Joueurs[static_cast<std::size_t>(r)];
        if (!j) continue;
        EcrireCellule(Liste_, r, kListeNom, VersUnicode(j->Nom));
        EcrireCellule(Liste_, r, kListePos, VersUnicode(j->Pos));
        EcrireCellule(Liste_, r, kListeNiv, VersUnicode(j->Niv));
    }
    // Des ordres relus ne sont pas un travail à perdre.
    MarquerModifiee(this, false);
}

void TSaisieJbsn::Transfert(int rangee, int colonne) {
    const int cible = Liste_->currentRow();
    // Acts only when the current cell of the selection is in the Nom column and the double-click
    // was on the team's name column.
    if (cible < 0 || Liste_->currentColumn() != kListeNom || colonne != kColNom) return;
    const int r = rangee + 1;  // rangée 0 de la grille : les en-têtes
    if (Indisponible(equipe_, r)) {
        ctx_.Dialogues.Message(this, QStringLiteral("Joueur actuellement indisponible !"));
        return;
    }
    // Example: a double-click on table row 3 copies the name from grid row 4 into the current
    // selection row. Transfert then computes position and level from the position that was already
    // in that row.
    EcrireCellule(Liste_, cible, kListeNom, VersUnicode(equipe_.Lire(kColNom, r)));
    const TTransfert t = krt::Transfert(ctx_.Parametres, equipe_, r, VersAnsi(Cellule(Liste_, cible, kListePos)));
    EcrireCellule(Liste_, cible, kListePos, VersUnicode(t.Pos));
    EcrireCellule(Liste_, cible, kListeNiv, VersUnicode(t.Niv));
}

void TSaisieJbsn::selecpos(QLineEdit* editeur) {
    const std::string texte = VersAnsi(editeur->text());
    // Partial input that may still become a position is left as typed.
    if (AttendreSuitePosition(texte)) return;
    const std::string code = CodePosition(texte);
    // Rewritten only when the code differs; setText does not emit textEdited, so this does not
    // call selecpos again.
    if (code != texte) editeur->setText(VersUnicode(code));
}

// Same shift as Transfert: table row 0 reads grid row 1.
void TSaisieJbsn::selectpeno(int rangee) { penalty_->setText(VersUnicode(equipe_.Lire(kColNom, rangee + 1))); }

bool TSaisieJbsn::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == EqCharge_->viewport() && evenement->type() == QEvent::MouseButtonPress) {
        const auto* souris = static_cast<QMouseEvent*>(evenement);
        const QModelIndex index = EqCharge_->indexAt(souris->position().toPoint());
        // Only right presses on a cell are used.
        if (souris->button() == Qt::RightButton && index.isValid()) selectpeno(index.row());
    }
    // The event is passed on, so the normal press handling and selection still happen.
    return QWidget::eventFilter(objet, evenement);
}

void TSaisieJbsn::choixdom(int item) {
    const bool domicile = item == kDomicile;
    for (int l = kDF; l <= kAV; ++l) {
        QLineEdit* edit = dom_[static_cast<std::size_t>(l)];
        // Going away zeroes and disables the DF to AV home fields. Going home only enables them,
        // with the zeros left in place.
        if (!domicile) edit->setText(QStringLiteral("0"));
        edit->setEnabled(domicile);
    }
    // The legend maximum drops to 0 away from home.
    Label5_->setText(VersUnicode(LegendePoints(kSigleDomicile, domicile ? kMaxPointsDomicile : 0)));
}

void TSaisieJbsn::suivantClick() {
    const std::int32_t k = NumeroJoueur(VersAnsi(numJou_->text()));
    // The player shown is stored first, then the counter moves; ValidJoueur clears the combo
    // whether or not the name is accepted.
    ValidJoueur(k, choixeq_->currentText());
    numJou_->setText(VersUnicode(NumJouSuivant(k)));
}

void TSaisieJbsn::precedentClick() {
    const std::int32_t k = NumeroJoueur(VersAnsi(numJou_->text()));
    ValidJoueur(k, choixeq_->currentText());
    numJou_->setText(VersUnicode(NumJouPrecedent(k)));
}

void TSaisieJbsn::ValidJoueur(int k, const QString& nom) {
    choixeq_->setCurrentIndex(-1);
    choixeq_->clearEditText();
    // k is 1-based (k = 1 writes row 0). An empty name or a k outside 1..kRangeesSelection only
    // clears the combo.
    if (nom.isEmpty() || k < 1 || k > kRangeesSelection) return;
    const auto joueur = JoueurDeLEquipe(equipe_, VersAnsi(nom));
    // A name not found in the loaded team leaves the row unchanged and shows a message naming
    // player k.
    if (!joueur) {
        ctx_.Dialogues.Message(this, VersUnicode(MessageJoueurInconnu(k)));
        return;
    }
    EcrireCellule(Liste_, k - 1, kListePos, VersUnicode(joueur->Pos));
    EcrireCellule(Liste_, k - 1, kListeNom, VersUnicode(joueur->Nom));
    EcrireCellule(Liste_, k - 1, kListeNiv, VersUnicode(joueur->Niv));
}

// Clears the selection, puts every points field back to "0" and clears errors and penalty; total,
// terrain, style and the player counter are not touched.
void TSaisieJbsn::razClick() {
    for (int r = 0; r < kRangeesSelection; ++r)
        for (int c = 0; c < 3; ++c) EcrireCellule(Liste_, r, c, QString());
    for (auto* edit : jd_) edit->setText(QStringLiteral("0"));
    for (int l = kDF; l <= kAV; ++l) {
        dom_[static_cast<std::size_t>(l)]->setText(QStringLiteral("0"));
        pm_[static_cast<std::size_t>(l)]->setText(QStringLiteral("0"));
    }
    erreurs_->clear();
    penalty_->clear();
}

TSaisieValeurs TSaisieJbsn::Saisie() const {
    TSaisieValeurs s;
    s.FichierEquipe = VersAnsi(EqBSN_->text());
    for (int r = 0; r < kRangeesSelection; ++r) {
        auto& rangee = s.Rangees[static_cast<std::size_t>(r)];
        rangee.Pos = VersAnsi(Cellule(Liste_, r, kListePos));
        rangee.Nom = VersAnsi(Cellule(Liste_, r, kListeNom));
        rangee.Niv = VersAnsi(Cellule(Liste_, r, kListeNiv));
    }
    // Derived from the checked button ids, so with no button checked both flags are false.
    s.Domicile = Item(terrain_) == kDomicile;
    s.HorsJeu = Item(style_) == kHorsJeu;
    for (std::size_t l = 0; l < 5; ++l) {
        s.JeuDur[l] = VersAnsi(jd_[l]->text());
        // GB and LB have null dom_ and pm_, so their AvDomicile and Motivation entries keep the
        // values TSaisieValeurs starts with.
        if (dom_[l]) s.AvDomicile[l] = VersAnsi(dom_[l]->text());
        if (pm_[l]) s.Motivation[l] = VersAnsi(pm_[l]->text());
    }
    s.Penalty = VersAnsi(penalty_->text());
    return s;
}

void TSaisieJbsn::AfficherValeurs(const TResultatValeurs& r) {
    for (int i = 0; i < kRangeesSelection; ++i)
        EcrireCellule(Liste_, i, kListeNiv, VersUnicode(r.Niveaux[static_cast<std::size_t>(i)]));
    // Levels are written even when the computation stopped; total, errors and Label7 change only
    // when it ran through.
    if (r.Arret) return;
    total_->setPlainText(VersUnicode(r.Total));
    erreurs_->setPlainText(VersUnicode(r.Erreurs));
    if (r.Label7) Label7_->setText(VersUnicode(*r.Label7));
}

void TSaisieJbsn::valzoneClick() {
    // Outputs are cleared first, so a stopped computation leaves total and errors empty.
    erreurs_->clear();
    total_->clear();
    const TResultatValeurs r = Valeurs(ctx_.Parametres, Saisie());
    AfficherValeurs(r);
    if (r.Arret) {
        // The error carries the file and line where the computation stopped and is thrown after
        // the levels are shown, to whatever invoked this slot.
        EKrt erreur(*r.Arret);
        erreur.Situer(r.FichierArret, r.LigneArret);
        throw erreur;
    }
}

void TSaisieJbsn::Sauver(const std::string& fichier) {
    const std::string titre = VersAnsi(PremiereLigne(Titre_));
    const std::string avertissement = EcrireOrdres(fichier, OrdresSaisis(titre, Saisie()), ctx_.Parametres);
    // The modified mark is cleared before the optional warning message, since the file has already
    // been written by then.
    MarquerModifiee(this, false);
    if (!avertissement.empty()) ctx_.Dialogues.Message(this, VersUnicode(avertissement));
}

void TSaisieJbsn::ValidClick() {
    // Un calcul arrêté sur une erreur finit aussi la sauvegarde.
    valzoneClick();
    // valzoneClick cleared the error area, so any text here comes from this run; any text at all
    // blocks the save.
    if (!erreurs_->toPlainText().isEmpty()) {
        ctx_.Dialogues.Message(this,
                               QStringLiteral("Erreurs présentes dans le fichier - Sauvegarde impossible !"));
        return;
    }
    // Le dossier courant, celui du dernier fichier choisi ; un numéro qui sortirait
    // de ce dossier est refusé avant toute écriture.
    const std::string fichier = FichierOrdresDuTitre(ctx_.Parametres, VersAnsi(PremiereLigne(Titre_)),
                                                     VersAnsi(QDir::currentPath()) + "/");
    // The question is asked only when the target is readable; a refusal returns with nothing
    // written.
    if (FichierLisible(fichier) &&
        !ctx_.Dialogues.Confirmer(this, QStringLiteral("Ce fichier existe déjà, voulez-vous le remplacer ?")))
        return;
    Sauver(fichier);
}

void TSaisieJbsn::FermerClick() {
    // La fenêtre se ferme même quand la sauvegarde demandée échoue : l'erreur est montrée avant.
    if (ctx_.Dialogues.Confirmer(this, QStringLiteral("Voulez-vous enregistrer avant de quitter ?")))
        Proteger(ctx_.Dialogues, this, [this] { ValidClick(); });
    FermerFenetre(this);
}

namespace {

// Ouvre la fenêtre sur l'équipe déjà lue ; son titre est le chemin du fichier.
TSaisieJbsn* OuvrirSaisie(TContexte& ctx, const QString& fichierEquipe, const TEquipeSaisie& equipe) {
    // The team is shown before the window is added, so it opens with the grid filled; the title
    // then becomes the file path.
    auto* fenetre = new TSaisieJbsn(ctx);
    fenetre->affichEq(fichierEquipe, equipe);
    fenetre->setWindowTitle(fichierEquipe);
    ctx.AjouterFenetre(fenetre)->showMaximized();
    return fenetre;
}

const QString kFiltreBSN = QStringLiteral("Fichier Equipe (*.BSN)|*.bsn");

}  // namespace

void CommandeSaisieEqMatch(TContexte& ctx) {
    // An empty string means the file chooser was cancelled.
    const QString fichier = ctx.ChoisirFichier(QStringLiteral("Chargement équipe BSN"), kFiltreBSN);
    if (fichier.isEmpty()) return;
    // L'équipe est lue avant la fenêtre : un fichier illisible n'ouvre rien.
    const TEquipeSaisie equipe = ChargerEquipeSaisie(VersAnsi(fichier));
    OuvrirSaisie(ctx, fichier, equipe);
}

void CommandeModifierOrdres(TContexte& ctx) {
    // The orders file is asked for first, then the team file; cancelling either one ends the
    // command.
    const QString ordres = ctx.ChoisirFichier(QStringLiteral("Fichier de l'équipe à modifier"),
                                              QStringLiteral("Fichier Equipe (*.ORD)|*.ord"));
    if (ordres.isEmpty()) return;
    const QString fichier = ctx.ChoisirFichier(QStringLiteral("Equipe à modifier"), kFiltreBSN);
    if (fichier.isEmpty()) return;
    ModifierOrdres(ctx, ordres, fichier);
}

TSaisieJbsn* ModifierOrdres(TContexte& ctx, const QString& ordres, const QString& fichierEquipe) {
    const TEquipeSaisie equipe = ChargerEquipeSaisie(VersAnsi(fichierEquipe));
    TSaisieJbsn* fenetre = OuvrirSaisie(ctx, fichierEquipe, equipe);
    // Des ordres illisibles laissent la fenêtre ouverte avec l'équipe seule.
    fenetre->AffiEqMBSN(RelireOrdresFichier(VersAnsi(ordres)));
    // The window is returned so the caller can reach it.
    return fenetre;
}

}  // namespace krt
