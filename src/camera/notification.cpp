/*
 * Shows text as a game notification: the text becomes a literal game string, then three
 * notification calls run in order.
 */
#include "camera/camera.h"
#include "runtime/natives.h"

void ShowNotification(const char* text) {
    const GameString message = LiteralString(text);
    NotificationStep1(message);
    NotificationStep2();
    NotificationStep3();
}
