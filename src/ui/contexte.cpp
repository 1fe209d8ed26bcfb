#include "ui/contexte.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "config/ini.h"
#include "ui/codec.h"
#include "ui/dialogues.h"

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

void TContexte::RelireIni() const {
    IDialogues& dialogues = Dialogues;
    QWidget* parent = Principale;
    LitIni(Parametres, [&dialogues, parent] {
        const QString propose = QDir::homePath() + "/krt.ini";
        return VersAnsi(dialogues.Saisir(parent, QStringLiteral("Fichier non trouvé"),
                                         QStringLiteral("Veuillez saisir le chemin du fichier krt.ini"),
                                         propose));
    });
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
