#include "ui/contexte.h"

#include <QMdiArea>
#include <QMdiSubWindow>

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

void FermerFenetre(QWidget* fenetre) {
    for (QWidget* w = fenetre; w; w = w->parentWidget())
        if (auto* sous = qobject_cast<QMdiSubWindow*>(w)) {
            sous->close();
            return;
        }
    fenetre->close();
}

}  // namespace krt
