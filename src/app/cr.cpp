/*
 * Shows a match report file in a child window. TCR is a widget whose only child is a monospaced,
 * non-wrapping text editor. VoirCR asks the shared context for a path, adds an empty TCR to the
 * multi-window area, and then fills its editor from the file's lines.
 */
#include "app/cr.h"

#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "texte/fichiers.h"
#include "ui/codec.h"
#include "ui/contexte.h"
#include "ui/ouvrir.h"

namespace krt {

// memo_ is created with this window as parent, so Qt deletes it with the window; Memo() hands out
// the pointer without ownership.
TCR::TCR(QWidget* parent) : QWidget(parent), memo_(new QPlainTextEdit(this)) {
    setObjectName("TCR");
    memo_->setObjectName("Memo");
    QFont police("Courier New");
    police.setStyleHint(QFont::TypeWriter);
    police.setFixedPitch(true);
    police.setPointSize(8);
    memo_->setFont(police);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Cent lignes vides à la création
    memo_->setPlainText(QString(99, '\n'));
    // Zero margins let the editor fill the whole widget.
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(memo_);
    resize(626, 300);
}

void VoirCR(TContexte& ctx) {
    const QString chemin =
        ctx.ChoisirFichier(QStringLiteral("Fichier Compte Rendu"), QStringLiteral("Fichier Equipe (*.CR)|*.cr"));
    // An empty path returns before any window is created.
    if (chemin.isEmpty()) return;
    auto* fenetre = new TCR;
    fenetre->setWindowTitle("Equipe [" + chemin + "]");
    // The window is added before loading, so a name not ending in "cr" still opens one, showing
    // only the constructor's blank lines.
    ctx.AjouterFenetre(fenetre)->resize(626, 300);
    // Seul un nom finissant exactement par "cr" (minuscules) est chargé.
    if (chemin.endsWith(QStringLiteral("cr"), Qt::CaseSensitive)) {
        // The path goes to the file reader as ANSI bytes, and each line comes back as Unicode; the
        // joined text replaces the blank lines.
        const TLignes lignes = LireLignesFichier(VersAnsi(chemin));
        QStringList texte;
        for (const auto& l : lignes) texte << VersUnicode(l);
        fenetre->Memo()->setPlainText(texte.join('\n'));
    }
}

}  // namespace krt
