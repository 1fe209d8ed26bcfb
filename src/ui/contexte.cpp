#include "ui/contexte.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "ui/dialogues.h"
#include "ui/ouvrir.h"

namespace krt {

QMdiSubWindow* TContexte::AjouterFenetre(QWidget* fenetre) const {
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sous = Zone->addSubWindow(fenetre);
    sous->setAttribute(Qt::WA_DeleteOnClose);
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

void FermerFenetre(QWidget* fenetre) {
    for (QWidget* w = fenetre; w; w = w->parentWidget())
        if (auto* sous = qobject_cast<QMdiSubWindow*>(w)) {
            sous->close();
            return;
        }
    fenetre->close();
}

}  // namespace krt
