// Provisoire : la vérification en ligne de commande arrive avec la vérification.
#include <cstdio>
int main() {
    std::fputs("krt-verif : pas encore disponible\n", stderr);
    return 64;
}
