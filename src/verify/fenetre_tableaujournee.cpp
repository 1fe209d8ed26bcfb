/*
 * A day table in a Qt widget, one row per team. ActualiserClick prepares and checks the whole day;
 * each row's number cell stores the row's index into lignes_, so sorting never loses the link. A
 * file watcher on the day folder, the teams folder, krt.ini with its folder, the send log and
 * every file named in the row fingerprints restarts a short single-shot timer. When it fires,
 * Rafraichir either reloads everything (krt.ini or folder changed) or rechecks only the rows whose
 * fingerprint changed. The reply and carry-over commands refresh first, act on the refreshed rows,
 * then repaint them; handlers run through Relier so errors show in a message box.
 */
#include "verify/fenetre_tableaujournee.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <thread>

#include "config/parametres.h"
#include "mail/envoi.h"
#include "mail/expedition.h"
#include "mail/fenetre_envoi.h"
#include "orders/eqmatch.h"
#include "orders/fenetre_saisiejbsn.h"
#include "orders/fenetre_versionsordres.h"
#include "orders/fenetre_visuajournee.h"
#include "team/fenetre_affichbsn.h"
#include "texte/cp1252.h"
#include "texte/entier.h"
#include "texte/erreurs.h"
#include "ui/codec.h"
#include "ui/contexte.h"
#include "ui/dialogues.h"
#include "ui/protection.h"
#include "verify/accuse.h"
#include "verify/reconduite.h"

namespace krt {

namespace {

// Set only on the number column cell; RangeeDe and LigneDeRangee read it back after the table is
// sorted.
constexpr int kIndex = Qt::UserRole;    // place de la ligne dans la liste d'adresses
constexpr int kCle = Qt::UserRole + 1;  // clé de tri

// Une cellule triée par sa clé quand elle en a une (numéros, états), sinon par son texte.
class TCellule : public QTableWidgetItem {
public:
    // Cells are selectable but never editable.
    TCellule(const QString& texte, const QString& cle = {}) : QTableWidgetItem(texte) {
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // A default (null) key stores nothing, whereas an empty but non-null key is still stored
        // and compared.
        if (!cle.isNull()) setData(kCle, cle);
    }
    bool operator<(const QTableWidgetItem& autre) const override {
        const QVariant a = data(kCle), b = autre.data(kCle);
        // Keys are compared only when both cells have one; otherwise the displayed texts are
        // compared with the locale's ordering.
        if (a.isValid() && b.isValid()) return a.toString() < b.toString();
        return QString::localeAwareCompare(text(), autre.text()) < 0;
    }
};

QColor Couleur(TEtatJournee etat) {
    switch (etat) {
        case TEtatJournee::Correcte:
            return {205, 238, 205};
        case TEtatJournee::Erreurs:
            return {250, 210, 190};
        case TEtatJournee::SansOrdres:
            return {222, 222, 222};
        case TEtatJournee::EquipeIntrouvable:
            return {250, 238, 180};
        case TEtatJournee::Illisible:
            return {236, 160, 160};
    }
    return Qt::white;
}

// Numéro sur dix chiffres pour le tri (100 après 99) ; un numéro non entier vient après.
QString CleNumero(const std::string& numero) {
    const auto n = EssaiStrToInt(numero);
    // "7" becomes "0000000007" and "100" becomes "0000000100", which sorts after "0000000099";
    // "A3" or a negative number gets a "~" prefix, which sorts after every digit.
    return n && *n >= 0 ? QStringLiteral("%1").arg(*n, 10, 10, QLatin1Char('0')) : "~" + VersUnicode(numero);
}

QString NomSeul(const std::string& chemin) { return QFileInfo(VersUnicode(chemin)).fileName(); }

// hardware_concurrency may return 0, so at least one thread is used.
unsigned Fils() { return std::max(1u, std::thread::hardware_concurrency()); }

}  // namespace

TTableauJournee::TTableauJournee(TContexte& ctx, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      tableau_(new QTableWidget(0, kColonnes, this)),
      decompte_(new QLabel(this)),
      dossier_(new QLabel(this)),
      actualiser_(new QPushButton(QStringLiteral("Actualiser"), this)),
      repondre_(new QPushButton(QStringLiteral("Répondre"), this)),
      repondreTous_(new QPushButton(QStringLiteral("Répondre à tous"), this)),
      surveillance_(new QFileSystemWatcher(this)),
      attente_(new QTimer(this)) {
    setObjectName("TTableauJournee");
    tableau_->setObjectName("Tableau");
    decompte_->setObjectName("Decompte");
    dossier_->setObjectName("DossierJournee");
    // The folder path can be selected and copied, but not edited.
    dossier_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    actualiser_->setObjectName("Actualiser");
    repondre_->setObjectName("Repondre");
    repondre_->setToolTip(QStringLiteral("Répondre aux équipes des rangées choisies"));
    repondreTous_->setObjectName("RepondreTous");
    repondreTous_->setToolTip(QStringLiteral("Répondre à toutes les équipes du tableau"));
    surveillance_->setObjectName("Surveillance");
    attente_->setObjectName("Attente");

    tableau_->setHorizontalHeaderLabels({QStringLiteral("N°"), QStringLiteral("Equipe"), QStringLiteral("Ordres"),
                                         QStringLiteral("Origine"), QStringLiteral("Fichier équipe"),
                                         QStringLiteral("Etat"), QStringLiteral("Réponse"),
                                         QStringLiteral("Messages")});
    tableau_->verticalHeader()->hide();
    tableau_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Plusieurs rangées peuvent être choisies pour leur répondre d'un coup.
    tableau_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tableau_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableau_->setContextMenuPolicy(Qt::CustomContextMenu);
    tableau_->horizontalHeader()->setStretchLastSection(true);
    tableau_->setSortingEnabled(true);
    // Sorted by team number at first; the user can pick another column later.
    tableau_->sortByColumn(kNumero, Qt::AscendingOrder);

    auto* bas = new QHBoxLayout;
    bas->addWidget(decompte_, 1);
    bas->addWidget(repondre_);
    bas->addWidget(repondreTous_);
    bas->addWidget(actualiser_);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(dossier_);
    colonne->addWidget(tableau_);
    colonne->addLayout(bas);
    resize(900, 420);

    // Relier runs each handler through Proteger, so a thrown error ends that handler with a
    // message box.
    Relier(tableau_, &QTableWidget::cellDoubleClicked, this, ctx_.Dialogues, &TTableauJournee::TableauDblClick);
    // The filter adds Enter and the menu keys, see eventFilter.
    tableau_->installEventFilter(this);
    Relier(tableau_, &QWidget::customContextMenuRequested, this, ctx_.Dialogues,
           &TTableauJournee::TableauContextPopup);
    Relier(actualiser_, &QPushButton::clicked, this, ctx_.Dialogues, &TTableauJournee::ActualiserClick);
    Relier(repondre_, &QPushButton::clicked, this, ctx_.Dialogues, &TTableauJournee::RepondreClick);
    Relier(repondreTous_, &QPushButton::clicked, this, ctx_.Dialogues, &TTableauJournee::RepondreTousClick);
    // Un enregistrement touche souvent plusieurs fichiers : on attend que cela se calme.
    attente_->setSingleShot(true);
    // FichierChange restarts the timer on each change, so a burst is handled once, 150 ms after
    // its last event.
    attente_->setInterval(150);
    connect(attente_, &QTimer::timeout, this, [this] {
        // Pas de boîte à chaque changement : une erreur s'affiche sous le tableau.
        try {
            // Only EKrt errors are caught and shown in the count label; other exceptions leave
            // this slot.
            Rafraichir();
        } catch (const EKrt& e) {
            decompte_->setText(VersUnicode(e.what()));
        }
    });
    connect(surveillance_, &QFileSystemWatcher::directoryChanged, this, &TTableauJournee::FichierChange);
    connect(surveillance_, &QFileSystemWatcher::fileChanged, this, &TTableauJournee::FichierChange);
}

// Cleaned so it can be compared with dossierJournee_ regardless of trailing separators.
QString TTableauJournee::DossierJournee() const { return QDir::cleanPath(VersUnicode(ctx_.DossierJournee)); }

void TTableauJournee::ActualiserClick() {
    // Sans krt.ini lu, le dossier de la journée n'est pas connu : rien n'est cherché au hasard.
    if (ctx_.DossierJournee.empty())
        throw EKrt(Ansi("Le dossier de la journée n'est pas connu : krt.ini n'a pas été lu."));
    // Kept so Rafraichir can see that the context now points to another day folder.
    dossierJournee_ = DossierJournee();
    const std::string dossier = ctx_.DossierJournee;
    dossier_->setText(QStringLiteral("Dossier de la journée : ") + VersUnicode(dossier));
    // Captured before preparing the day, so a krt.ini change during preparation no longer matches
    // the stored state and forces a full reload next time.
    const TEtatFichier etatIni = EtatFichier(CheminIni(ctx_.Parametres));
    // The day is built in a local and moved into journee_ only once VerifierLaJournee has
    // returned; if preparation throws, the previous rows and day stay.
    TJournee journee = PrepareJournee(ctx_.Parametres, dossier, Fils());
    lignes_ = VerifierLaJournee(journee, Fils());
    journee_ = std::move(journee);
    cheminIni_ = QDir::cleanPath(QFileInfo(VersUnicode(CheminIni(ctx_.Parametres))).absoluteFilePath());
    etatIni_ = etatIni;
    iniChange_ = false;
    // After a full reload, every team counts as rechecked.
    reverifiees_.clear();
    for (const auto& l : lignes_) reverifiees_ << VersUnicode(l.Equipe.Numero);
    LireRegistre();
    setWindowTitle(QStringLiteral("Journée ") + VersUnicode(ctx_.Parametres.NumJournee) + " - " +
                   VersUnicode(ctx_.Parametres.Championnat));
    Remplir();
    Surveiller();
    Decompte();
}

void TTableauJournee::Rafraichir() {
    // krt.ini remplacé d'un coup (renommage) ne se voit parfois que par son dossier : sa date le dit.
    if (!journee_ || iniChange_ || DossierJournee() != dossierJournee_ ||
        EtatFichier(CheminIni(ctx_.Parametres)) != etatIni_) {
        ActualiserClick();
        return;
    }
    IndexeEquipes(*journee_, Fils());
    // Un envoi fait ailleurs (krt-verif) s'inscrit aussi dans le registre.
    const auto envoyeesAvant = envoyees_;
    LireRegistre();
    // The registry only changes the reply column, but every row is repainted because any team's
    // entry may have moved.
    if (envoyees_ != envoyeesAvant)
        for (std::size_t i = 0; i < lignes_.size(); ++i) MettreAJour(static_cast<int>(i));
    reverifiees_.clear();
    for (std::size_t i = 0; i < lignes_.size(); ++i) {
        // lignes_[i] is paired with journee_->Equipes[i]; an unchanged fingerprint skips the
        // check, so only edited teams are rechecked.
        TLigneJournee l = LocaliseEquipe(*journee_, journee_->Equipes[i]);
        if (l.Empreinte == lignes_[i].Empreinte) continue;
        VerifierEquipeDeLaJournee(*journee_, l);
        lignes_[i] = std::move(l);
        MettreAJour(static_cast<int>(i));
        reverifiees_ << VersUnicode(lignes_[i].Equipe.Numero);
    }
    // The watch list is recomputed because a new fingerprint may name files that did not exist
    // before.
    Surveiller();
    Decompte();
}

void TTableauJournee::LireRegistre() {
    // Un registre illisible ne doit pas empêcher de voir le tableau : la colonne reste vide.
    try {
        // The result is looked up by normalized team number in TexteReponse.
        envoyees_ = ReponsesEnvoyees(ctx_.Parametres);
    } catch (const EKrt&) {
        envoyees_.clear();
    }
}

QString TTableauJournee::TexteReponse(const TLigneJournee& l) const {
    const std::string numero = NumeroNormalise(l.Equipe.Numero);
    const auto envoyee = envoyees_.find(numero);
    const auto echec = echecs_.find(numero);
    // Le plus récent des deux : un échec puis un nouvel envoi réussi montre l'envoi.
    if (echec != echecs_.end() && (envoyee == envoyees_.end() || echec->second.first > envoyee->second))
        return QStringLiteral("échec : ") + VersUnicode(echec->second.second);
    if (envoyee != envoyees_.end()) return VersUnicode(TexteReponseEnvoyee(envoyee->second));
    return {};
}

void TTableauJournee::FichierChange(const QString& chemin) {
    // Marks krt.ini as changed so the next refresh reloads the whole day even when its recorded
    // state looks unchanged.
    if (QDir::cleanPath(chemin) == cheminIni_) iniChange_ = true;
    attente_->start();
}

void TTableauJournee::Remplir() {
    // Sorting is off while filling, so each row stays where it is inserted; turning it back on
    // sorts the whole table once.
    tableau_->setSortingEnabled(false);
    tableau_->clearContents();
    tableau_->setRowCount(static_cast<int>(lignes_.size()));
    for (std::size_t i = 0; i < lignes_.size(); ++i)
        EcrireRangee(static_cast<int>(i), lignes_[i], static_cast<int>(i));
    tableau_->setSortingEnabled(true);
    tableau_->resizeColumnsToContents();
}

void TTableauJournee::MettreAJour(int index) {
    // The row is found through its stored index, since sorting moves rows; an index with no row is
    // ignored.
    const int rangee = RangeeDe(index);
    if (rangee < 0) return;
    tableau_->setSortingEnabled(false);
    EcrireRangee(rangee, lignes_[static_cast<std::size_t>(index)], index);
    tableau_->setSortingEnabled(true);
}

void TTableauJournee::EcrireRangee(int rangee, const TLigneJournee& l, int index) {
    QString ordres = NomSeul(l.FichierOrdres);
    // When two orders files exist for the team, the second is named in parentheses.
    if (l.DeuxFichiersOrdres) ordres += QStringLiteral(" (et ") + NomSeul(l.AutreFichierOrdres) + ")";
    QStringList equipes;
    for (const auto& f : l.FichiersEquipe) equipes << NomSeul(f);
    QStringList messages;
    for (const auto& m : l.Messages) messages << VersUnicode(m);

    // The array is indexed by the column constants, so the order of the cells must match
    // kColonnes' column order.
    TCellule* cellules[kColonnes] = {
        new TCellule(VersUnicode(l.Equipe.Numero), CleNumero(l.Equipe.Numero)),
        new TCellule(VersUnicode(l.Equipe.Nom)),
        new TCellule(ordres),
        new TCellule(l.FichierOrdres.empty() ? QString() : VersUnicode(TexteOrigine(l.Origine))),
        new TCellule(equipes.join(", ")),
        new TCellule(VersUnicode(TexteEtat(l.Etat)), QString::number(static_cast<int>(l.Etat))),
        new TCellule(TexteReponse(l)),
        new TCellule(messages.join(" | ")),
    };
    cellules[kNumero]->setData(kIndex, index);
    cellules[kOrdres]->setToolTip(VersUnicode(l.FichierOrdres));
    cellules[kMessages]->setToolTip(messages.join('\n'));
    for (int c = 0; c < kColonnes; ++c) {
        // The whole row takes the state's colour, and the text is forced to black so it does not
        // follow the palette.
        cellules[c]->setBackground(Couleur(l.Etat));
        cellules[c]->setForeground(Qt::black);
        // The table takes ownership of each cell and frees the previous one at that position.
        tableau_->setItem(rangee, c, cellules[c]);
    }
}

int TTableauJournee::RangeeDe(int index) const {
    for (int r = 0; r < tableau_->rowCount(); ++r)
        if (const QTableWidgetItem* e = tableau_->item(r, kNumero); e && e->data(kIndex).toInt() == index)
            return r;
    return -1;
}

const TLigneJournee* TTableauJournee::LigneDeRangee(int rangee) const {
    const QTableWidgetItem* e = tableau_->item(rangee, kNumero);
    if (!e) return nullptr;
    const int index = e->data(kIndex).toInt();
    // The stored index is range-checked against lignes_, so a stale row gives nullptr rather than
    // a bad pointer.
    return index >= 0 && static_cast<std::size_t>(index) < lignes_.size()
               ? &lignes_[static_cast<std::size_t>(index)]
               : nullptr;
}

void TTableauJournee::TableauDblClick(int rangee, int) {
    const TLigneJournee* l = LigneDeRangee(rangee);
    // A row without an orders file ignores the double click.
    if (!l || l->FichierOrdres.empty()) return;
    const std::string chemin = l->FichierOrdres;
    // The orders are loaded again from the file, so the viewer shows what is on disk now.
    VoirEqMatch(ctx_, VersUnicode(chemin), ChargementEq(chemin));
}

QMenu* TTableauJournee::MenuRangee(int rangee) {
    const TLigneJournee* l = LigneDeRangee(rangee);
    auto* menu = new QMenu(this);
    menu->setObjectName("MenuRangee");
    // A new menu is built for each opening and frees itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString ordres = l ? VersUnicode(l->FichierOrdres) : QString();
    // The team file is used only when exactly one was found; with none or several, "Modifier
    // Ordres" and "Voir Equipe ini" are disabled.
    const QString equipe = l && l->FichiersEquipe.size() == 1 ? VersUnicode(l->FichiersEquipe.front()) : QString();
    auto ajouter = [this, menu](const char* nom, const QString& legende, bool actif,
                                std::function<void()> action) {
        QAction* a = menu->addAction(legende);
        a->setObjectName(nom);
        a->setEnabled(actif);
        // Menu actions also go through Relier, so their errors end in a message box too.
        Relier(a, &QAction::triggered, this, ctx_.Dialogues, action);
    };
    ajouter("VoirOrdres", QStringLiteral("Voir Equipe Match"), !ordres.isEmpty(),
            [this, ordres] { VoirEqMatch(ctx_, ordres, ChargementEq(VersAnsi(ordres))); });
    ajouter("ModifierOrdres", QStringLiteral("Modifier Ordres"), !ordres.isEmpty() && !equipe.isEmpty(),
            [this, ordres, equipe] { ModifierOrdres(ctx_, ordres, equipe); });
    ajouter("VoirEquipe", QStringLiteral("Voir Equipe ini"), !equipe.isEmpty(),
            [this, equipe] { VoirEquipe(ctx_, equipe); });
    const QString numero = l ? VersUnicode(l->Equipe.Numero) : QString();
    // Les versions gardées du fichier de la rangée, sous le nom qu'il a (ou aurait) dans la journée.
    std::string nomOrdres;
    // With an orders file the name is taken relative to its folder; without one, it is the first
    // name NomsOrdres gives for the team number.
    if (l && !l->FichierOrdres.empty())
        nomOrdres = l->FichierOrdres.substr(DossierDe(l->FichierOrdres).size());
    else if (l)
        nomOrdres = NomsOrdres(ctx_.Parametres, l->Equipe.Numero).first;
    // Before any day is loaded, the context's day folder is searched instead.
    const std::string dossierOrdres = journee_ ? journee_->DossierOrdres : ctx_.DossierJournee;
    const QString qui = l ? VersUnicode(l->Equipe.Numero + " " + l->Equipe.Nom) : QString();
    // The history is read while the menu is built, only to enable or disable this item.
    ajouter("VersionsPrecedentes", QStringLiteral("Versions précédentes…"),
            l != nullptr && !THistoriqueOrdres(dossierOrdres).Versions(nomOrdres).empty(),
            [this, dossierOrdres, nomOrdres, qui] { VoirVersionsOrdres(ctx_, dossierOrdres, nomOrdres, qui); });
    menu->addSeparator();
    ajouter("RepondreRangee", QStringLiteral("Répondre"), l != nullptr, [this, numero] { Repondre({numero}); });
    menu->addSeparator();
    const bool sansOrdres = l && l->Etat == TEtatJournee::SansOrdres;
    ajouter("ReconduireOrdres", QStringLiteral("Reconduire les ordres"), sansOrdres,
            [this, numero] { Reconduire({numero}); });
    ajouter("ReconduireTous", QStringLiteral("Reconduire pour toutes les équipes sans ordres"),
            std::any_of(lignes_.begin(), lignes_.end(),
                        [](const TLigneJournee& x) { return x.Etat == TEtatJournee::SansOrdres; }),
            [this] { ReconduireTousClick(); });
    return menu;
}

void TTableauJournee::RepondreClick() {
    QStringList numeros;
    // Selected rows whose line cannot be found are skipped.
    for (const QModelIndex& i : tableau_->selectionModel()->selectedRows())
        if (const TLigneJournee* l = LigneDeRangee(i.row())) numeros << VersUnicode(l->Equipe.Numero);
    if (numeros.isEmpty()) {
        ctx_.Dialogues.Message(this,
                               QStringLiteral("Choisissez d'abord dans le tableau les équipes à qui répondre."));
        return;
    }
    Proteger(ctx_.Dialogues, this, [this, numeros] { Repondre(numeros); });
}

void TTableauJournee::RepondreTousClick() {
    QStringList numeros;
    for (const auto& l : lignes_) numeros << VersUnicode(l.Equipe.Numero);
    Proteger(ctx_.Dialogues, this, [this, numeros] { Repondre(numeros); });
}

void TTableauJournee::Repondre(const QStringList& numeros) {
    // Un fichier coupé du courrier à l'instant n'a peut-être pas encore été revu.
    Rafraichir();
    std::vector<const TLigneJournee*> choisies;
    for (const auto& l : lignes_)
        if (numeros.contains(VersUnicode(l.Equipe.Numero))) choisies.push_back(&l);
    if (choisies.empty()) return;
    const QString question = choisies.size() == 1
                                 ? QStringLiteral("Envoyer la réponse à ") +
                                       VersUnicode(choisies.front()->Equipe.Nom) + " (" +
                                       VersUnicode(choisies.front()->Equipe.Email) + ") ?"
                                 : QStringLiteral("Envoyer la réponse à %1 équipes ?").arg(choisies.size());
    // With direct sending there is no question here; the single confirmation comes after the
    // messages are built, from ConfirmerEnvoiDirect.
    const bool direct = EnvoiDirect(ctx_);
    if (!direct && !ctx_.Dialogues.Confirmer(this, question)) return;
    const T_Mail modele = CreeMail(ctx_.Parametres);
    const std::string journee = JourneeCitee(ctx_.Parametres);
    std::vector<TEnvoiPrevu> envois;
    for (const TLigneJournee* l : choisies) envois.push_back(PrevoirReponse(modele, journee, *l));
    // Envoi direct : le programme vérifié d'abord, puis une seule question qui compte les messages.
    if (direct && !ConfirmerEnvoiDirect(ctx_, this, envois)) return;
    // Each failure is stored with this time; TexteReponse compares it with the time in the send
    // log.
    const std::int64_t quand = static_cast<std::int64_t>(QDateTime::currentSecsSinceEpoch());
    const TBilanEnvoi bilan = RemettreEtResumer(ctx_, envois);
    if (bilan.Direct) {
        // Le bilan nomme chaque équipe ("07 Nom (adresse) : raison") : la colonne en garde la raison.
        for (const TLigneJournee* l : choisies) {
            const std::string debut = QuiEst(l->Equipe) + " : ";
            // A bilan line "07 Nom (adresse) : raison" belongs to the team whose QuiEst prefix it
            // starts with, and only "raison" is kept.
            for (const std::string& echec : bilan.Echecs)
                if (echec.starts_with(debut))
                    echecs_[NumeroNormalise(l->Equipe.Numero)] = {quand, echec.substr(debut.size())};
        }
    }
    // The send log is reread and all rows are repainted so the reply column shows the new sends.
    LireRegistre();
    for (std::size_t i = 0; i < lignes_.size(); ++i) MettreAJour(static_cast<int>(i));
}

void TTableauJournee::ReconduireTousClick() {
    QStringList numeros;
    for (const auto& l : lignes_)
        if (l.Etat == TEtatJournee::SansOrdres) numeros << VersUnicode(l.Equipe.Numero);
    // Only the all-teams path asks for confirmation; the single-row menu item carries over without
    // a question.
    Reconduire(numeros, true);
}

void TTableauJournee::Reconduire(const QStringList& numeros, bool confirmer) {
    Rafraichir();  // des ordres arrivés à l'instant ne sont jamais remplacés
    if (!journee_) return;
    const TParametres& p = ctx_.Parametres;
    std::vector<TReconduction> prevues;
    QStringList noms, restent;
    for (const auto& l : lignes_) {
        // Only rows still without orders after the refresh are carried over, even when other
        // numbers were given.
        if (l.Etat != TEtatJournee::SansOrdres || !numeros.contains(VersUnicode(l.Equipe.Numero))) continue;
        TReconduction r = PrevoirReconduction(p, journee_->DossierOrdres, l.Equipe);  // EKrt : boîte d'erreur
        const QString qui = VersUnicode(l.Equipe.Numero + " " + l.Equipe.Nom);
        // Outcomes other than these two are neither carried over nor reported here.
        if (r.Issue == TIssueReconduction::AReconduire) {
            noms << qui;
            prevues.push_back(std::move(r));
        } else if (r.Issue == TIssueReconduction::SansOrdresPrecedents) {
            restent << qui;
        }
    }
    const QString journee = VersUnicode(p.DerniereJournee);
    // One team left over reads "l'équipe reste", two or more "ces équipes restent".
    const QString sansPrecedents = QStringLiteral("Aucun ordre de la journée %1 à reprendre, %2 sans ordres :\n")
                                       .arg(journee, restent.size() > 1 ? QStringLiteral("ces équipes restent")
                                                                        : QStringLiteral("l'équipe reste")) +
                                   restent.join('\n');
    if (prevues.empty()) {
        // With nothing to carry over, only the teams lacking previous orders are reported, and
        // only if there are some.
        if (!restent.isEmpty()) ctx_.Dialogues.Message(this, sansPrecedents);
        return;
    }
    if (confirmer && !ctx_.Dialogues.Confirmer(
                         this, QStringLiteral("Reconduire les ordres de la journée %1 pour :\n").arg(journee) +
                                   noms.join('\n') + (restent.isEmpty() ? QString() : "\n\n" + sansPrecedents)))
        return;
    QStringList echecs;
    for (TReconduction& r : prevues) {
        // Each carry-over runs even when an earlier one failed; failures are gathered into one
        // message at the end.
        krt::Reconduire(p, r);
        if (r.Issue == TIssueReconduction::Echec)
            echecs << VersUnicode(r.Equipe.Numero + " " + r.Equipe.Nom + " : " + r.Message);
    }
    Rafraichir();  // revérifiées tout de suite, comme tous les autres ordres
    if (!echecs.isEmpty())
        ctx_.Dialogues.Message(this, QStringLiteral("Ordres non reconduits :\n") + echecs.join('\n'));
}

bool TTableauJournee::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet != tableau_ || evenement->type() != QEvent::KeyPress) return QWidget::eventFilter(objet, evenement);
    const auto* touche = static_cast<QKeyEvent*>(evenement);
    const int rangee = tableau_->currentRow();
    // The keypad modifier is dropped so that Enter on the numeric keypad counts as Return.
    const auto modificateurs = touche->modifiers() & ~Qt::KeypadModifier;
    const bool entree =
        (touche->key() == Qt::Key_Return || touche->key() == Qt::Key_Enter) && modificateurs == Qt::NoModifier;
    const bool menu = (touche->key() == Qt::Key_F10 && modificateurs == Qt::ShiftModifier) ||
                      (touche->key() == Qt::Key_Menu && modificateurs == Qt::NoModifier);
    // With no current row or any other key, the table handles the event as usual.
    if (rangee < 0 || (!entree && !menu)) return QWidget::eventFilter(objet, evenement);
    if (entree) {
        // Enter opens the orders like a double click; the filter is not connected through Relier,
        // so Proteger is called here.
        Proteger(ctx_.Dialogues, this, [this, rangee] { TableauDblClick(rangee, kNumero); });
    } else {
        // Le menu s'ouvre sur la rangée courante, comme au clic droit.
        const QRect rect = tableau_->visualRect(tableau_->model()->index(rangee, kNom));
        MenuRangee(rangee)->popup(tableau_->viewport()->mapToGlobal(rect.center()));
    }
    // Returning true consumes the key, so the table never sees it.
    return true;
}

void TTableauJournee::TableauContextPopup(const QPoint& position) {
    // A click below the last row gives -1 and opens no menu.
    const int rangee = tableau_->rowAt(position.y());
    if (rangee < 0) return;
    // The row is selected so that the "Répondre" button then acts on it too.
    tableau_->selectRow(rangee);
    // popup et non exec : le menu ne bloque pas la boucle d'événements.
    MenuRangee(rangee)->popup(tableau_->viewport()->mapToGlobal(position));
}

void TTableauJournee::Surveiller() {
    QSet<QString> dossiers, fichiers;
    auto dossier = [&dossiers](const QString& d) {
        // Only existing folders are kept, as clean absolute paths, so they compare equal to what
        // the watcher lists.
        if (QFileInfo(d).isDir()) dossiers.insert(QDir::cleanPath(QFileInfo(d).absoluteFilePath()));
    };
    dossier(dossierJournee_);
    if (journee_) dossier(VersUnicode(journee_->DossierEquipes));
    dossier(QFileInfo(cheminIni_).path());
    // Un fichier récrit sur place ne change pas son dossier : les fichiers sont surveillés aussi.
    if (QFileInfo(cheminIni_).isFile()) fichiers.insert(cheminIni_);
    // Le registre des envois : un envoi fait par krt-verif met la colonne "Réponse" à jour.
    const QString registre =
        QDir::cleanPath(QFileInfo(VersUnicode(CheminEnvoyes(ctx_.Parametres))).absoluteFilePath());
    if (QFileInfo(registre).isFile()) fichiers.insert(registre);
    // Every file that exists in a row fingerprint is watched, so editing a single orders or team
    // file triggers a refresh.
    for (const auto& l : lignes_)
        for (const auto& [chemin, etat] : l.Empreinte)
            if (etat.Existe) fichiers.insert(QDir::cleanPath(QFileInfo(VersUnicode(chemin)).absoluteFilePath()));

    // Paths no longer wanted are removed first; then only paths not already watched are added, so
    // nothing is added twice.
    QStringList retirer, ajouter;
    for (const QString& d : surveillance_->directories())
        if (!dossiers.contains(d)) retirer << d;
    for (const QString& f : surveillance_->files())
        if (!fichiers.contains(f)) retirer << f;
    if (!retirer.isEmpty()) surveillance_->removePaths(retirer);
    const QStringList dejaD = surveillance_->directories(), dejaF = surveillance_->files();
    for (const QString& d : dossiers)
        if (!dejaD.contains(d)) ajouter << d;
    for (const QString& f : fichiers)
        if (!dejaF.contains(f)) ajouter << f;
    if (!ajouter.isEmpty()) surveillance_->addPaths(ajouter);
}

void TTableauJournee::Decompte() { decompte_->setText(VersUnicode(TexteDecompte(krt::Decompte(lignes_)))); }

// "Tableau Journée" : une seule fenêtre ; la commande la ramène devant.
void CommandeTableauJournee(TContexte& ctx) {
    // Only one day table exists: an open one is restored if minimized and brought to the front.
    for (QMdiSubWindow* sous : ctx.Zone->subWindowList())
        if (qobject_cast<TTableauJournee*>(sous->widget())) {
            if (sous->isMinimized()) sous->showNormal();
            ctx.Zone->setActiveSubWindow(sous);
            sous->raise();
            return;
        }
    // krt.ini illisible : l'erreur est montrée et aucune fenêtre vide ne reste.
    auto fenetre = std::make_unique<TTableauJournee>(ctx);
    // The widget becomes owned by the MDI area only after its first load has worked; a throw here
    // destroys it.
    fenetre->ActualiserClick();
    const QSize taille = fenetre->size();
    QMdiSubWindow* sous = ctx.AjouterFenetre(fenetre.release());
    // The subwindow gets the widget's own size plus a fixed margin.
    sous->resize(taille + QSize(16, 40));
}

}  // namespace krt
