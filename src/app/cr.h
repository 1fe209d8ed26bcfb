#pragma once
// TCR : la fenêtre d'un compte rendu de match, modifiable mais jamais réécrite.
#include <QWidget>

class QPlainTextEdit;

namespace krt {

class TCR : public QWidget {
    Q_OBJECT
public:
    explicit TCR(QWidget* parent = nullptr);
    QPlainTextEdit* Memo() const { return memo_; }

private:
    QPlainTextEdit* memo_;
};

struct TContexte;
// Ouvre un compte rendu choisi dans le dialogue partagé.
void VoirCR(TContexte& ctx);

}  // namespace krt
