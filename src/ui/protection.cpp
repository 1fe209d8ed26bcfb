#include "ui/protection.h"

#include <QString>
#include <new>

#include "texte/erreurs.h"
#include "ui/codec.h"
#include "ui/dialogues.h"

namespace krt {

bool Proteger(IDialogues& dialogues, QWidget* parent, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const EKrt& e) {
        dialogues.Message(parent, VersUnicode(e.what()));
    } catch (const std::bad_alloc&) {
        dialogues.Message(parent, QStringLiteral("Mémoire insuffisante"));
    } catch (const std::exception& e) {
        dialogues.Message(parent, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

}  // namespace krt
