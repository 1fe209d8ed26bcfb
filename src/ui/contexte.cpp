#include "ui/contexte.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "config/parametres.h"
#include "ui/bureau.h"
#include "ui/codec.h"
#include "ui/dialogues.h"
#include "ui/ouvrir.h"
#include "ui/protection.h"

namespace krt {

namespace {

// Échap et Ctrl+F4 que la fenêtre fille n'a pas pris pour elle (éditeur de cellule,
// liste déroulante...) la ferment comme sa case de fermeture : ses gestionnaires de
// fermeture passent.
class TFermetureClavier : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override {
        if (evenement->type() != QEvent::KeyPress) return false;
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        const bool echap = touche->key() == Qt::Key_Escape && touche->modifiers() == Qt::NoModifier;
        const bool ctrlF4 = touche->key() == Qt::Key_F4 && touche->modifiers() == Qt::ControlModifier;
        if (!echap && !ctrlF4) return false;
        if (auto* sous = qobject_cast<QMdiSubWindow*>(objet)) sous->close();
        return true;
    }
};

void Ajuster(QWidget* fenetre) {
    constexpr int kLargeurMax = 640;
    // Les tailles ne valent qu'une fois le style et les polices appliqués.
    fenetre->ensurePolished();
    for (QWidget* w : fenetre->findChildren<QWidget*>()) w->ensurePolished();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QLineEdit* zone : fenetre->findChildren<QLineEdit*>()) {
        if (zone->isHidden() || zone->minimumWidth() == zone->maximumWidth()) continue;
        const QFontMetrics mesure = zone->fontMetrics();
        const int voulue = mesure.horizontalAdvance(zone->text()) + 3 * mesure.averageCharWidth() + 8;
        zone->setMinimumWidth(qMin(qMax(zone->minimumWidth(), voulue), kLargeurMax));
    }
    fenetre->setMinimumSize(fenetre->minimumSize().expandedTo(fenetre->minimumSizeHint()));
    // Ce qui manque au contenu s'ajoute au cadre de la fenêtre fille.
    QMdiSubWindow* sous = nullptr;
    for (QWidget* w = fenetre->parentWidget(); w && !sous; w = w->parentWidget())
        sous = qobject_cast<QMdiSubWindow*>(w);
    if (!sous) {
        fenetre->resize(fenetre->size().expandedTo(fenetre->sizeHint()));
        return;
    }
    // Le cadre ne descend plus sous ce minimum (mosaïque comprise), et s'ouvre à la taille voulue.
    sous->setMinimumSize(sous->minimumSizeHint());
    sous->resize(sous->size().expandedTo(sous->sizeHint()));
}

}  // namespace

void AjusterAuContenu(QWidget* fenetre) {
    Ajuster(fenetre);
    // Certaines tailles ne se fixent qu'après les premiers événements (polices de la zone) :
    // on reprend une fois la boucle passée.
    QTimer::singleShot(0, fenetre, [fenetre] { Ajuster(fenetre); });
}

QString TitreMontre(const QWidget* fenetre) {
    QString titre = fenetre->windowTitle();
    // "[*][*]" écrit un "[*]" littéral, comme Qt le montre.
    titre.replace(QStringLiteral("[*][*]"), QStringLiteral("\x01"));
    titre.replace(QStringLiteral("[*]"), fenetre->isWindowModified() ? QStringLiteral("*") : QString());
    return titre.replace(QStringLiteral("\x01"), QStringLiteral("[*]"));
}

bool FermetureAcceptee(TContexte& ctx, QWidget* fenetre, const std::function<bool()>& enregistrer) {
    if (!fenetre->isWindowModified()) return true;
    switch (ctx.Dialogues.DemanderOuiNonAnnuler(fenetre,
                                                QStringLiteral("Voulez-vous enregistrer avant de quitter ?"))) {
        case TReponse::Non:
            return true;
        case TReponse::Annuler:
            return false;
        case TReponse::Oui:
            break;
    }
    bool enregistre = false;
    Proteger(ctx.Dialogues, fenetre, [&] { enregistre = enregistrer(); });
    return enregistre;
}

void ConseilsDansBarreEtat(QWidget* fenetre) {
    for (QWidget* w : fenetre->findChildren<QWidget*>())
        if (w->statusTip().isEmpty() && !w->toolTip().isEmpty()) w->setStatusTip(w->toolTip());
}

QMdiSubWindow* TContexte::AjouterFenetre(QWidget* fenetre) const {
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    ConseilsDansBarreEtat(fenetre);
    QMdiSubWindow* sous = Zone->addSubWindow(fenetre);
    sous->setAttribute(Qt::WA_DeleteOnClose);
    sous->setWindowIcon(IconeBureau());
    sous->installEventFilter(new TFermetureClavier(sous));
    sous->setWindowTitle(fenetre->windowTitle());
    QObject::connect(fenetre, &QWidget::windowTitleChanged, sous, &QMdiSubWindow::setWindowTitle);
    sous->show();
    return sous;
}

QString TContexte::ChoisirFichier(const QString& titre, const QString& filtre, QWidget* parent) const {
    Ouvrir.Titre = titre;
    Ouvrir.Filtre = filtre;
    return Ouvrir.Executer(Dialogues, parent ? parent : Principale) ? Ouvrir.NomFichier : QString();
}

void TContexte::PoserDossierJournee() {
    // Un krt.ini nommé par un chemin relatif : le dossier est fixé tel qu'il est maintenant.
    QString dossier = QDir::cleanPath(QDir().absoluteFilePath(VersUnicode(krt::DossierJournee(Parametres))));
    if (!dossier.endsWith('/')) dossier += '/';
    DossierJournee = VersAnsi(dossier);
}

QString TContexte::ChoisirDansJournee(const QString& titre, const QString& filtre, QWidget* parent) const {
    Ouvrir.Titre = titre;
    Ouvrir.Filtre = filtre;
    return Ouvrir.Executer(Dialogues, parent ? parent : Principale, VersUnicode(DossierJournee))
               ? Ouvrir.NomFichier
               : QString();
}

void FermerFenetre(QWidget* fenetre) {
    for (QWidget* w = fenetre; w; w = w->parentWidget())
        if (auto* sous = qobject_cast<QMdiSubWindow*>(w)) {
            sous->close();
            return;
        }
    fenetre->close();
}

}  // namespace krt
