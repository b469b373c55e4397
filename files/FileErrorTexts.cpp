/*
 * Turns an errno value into one whole sentence that can be shown to the user as it stands. It is a
 * single switch without state: codes that call for the same words share a case, and a number with
 * no case gets a sentence built around it. The code need not come from a system call, as callers
 * also pass ones they chose themselves, such as ReplaceFile with EISDIR for a folder.
 */
#include "files/FileErrorTexts.hpp"

#include <cerrno>
#include <string>

const std::string OutOfMemoryText =
    "Недостаточно памяти для этого файла: закройте другие программы и попробуйте ещё раз.";
// No errno leads here: ReplaceFile throws it after its own look at the rights and mode bits.
const std::string WriteProtectedText = "Файл защищён от записи.";

std::string FileErrorText(int error) {
    switch (error) {
        case ENOENT:
            return "Такого файла или папки нет.";
        case ENOTDIR:
            return "Часть пути не является папкой.";
        case EACCES:
        case EPERM:
            return "Нет прав доступа.";
        case EISDIR:
            return "Это папка, а не файл.";
        // Followed in FileReplacement.cpp raises this itself on meeting one more link after
        // following 40.
        case ELOOP:
            return "Слишком много символических ссылок подряд (или ссылки образуют круг).";
        case ENAMETOOLONG:
            return "Слишком длинное имя файла или пути.";
        case ENXIO:
        case ENODEV:
            return "Устройство этого файла недоступно.";
        case EROFS:
            return "Диск доступен только для чтения.";
        case ENOSPC:
            return "На диске нет места.";
        case EDQUOT:
            return "Исчерпана дисковая квота пользователя.";
        case EFBIG:
            return "Файл превысил наибольший допустимый размер.";
        // Verify also passes EIO when the bytes read back differ from the ones written.
        case EIO:
            return "Ошибка ввода-вывода: диск или носитель неисправен или был отключён.";
        case ENOMEM:
            return OutOfMemoryText;
        case EMFILE:
        case ENFILE:
            return "Открыто слишком много файлов.";
        case EBUSY:
        case ETXTBSY:
            return "Файл занят другой программой.";
        // On Linux EWOULDBLOCK is the same number, so adding a case for it would not compile.
        case EAGAIN:
            return "Файл временно недоступен, попробуйте ещё раз.";
        case EINTR:
            return "Операция прервана.";
        case EEXIST:
            return "Файл с таким именем уже есть.";
        case EXDEV:
            return "Файл нельзя перенести на другой диск.";
        case EMLINK:
            return "Слишком много ссылок на файл.";
        case ENOTEMPTY:
            return "Папка не пуста.";
        case EOVERFLOW:
            return "Файл слишком велик для чтения.";
        case EINVAL:
        case EOPNOTSUPP:
            return "Файловая система не поддерживает эту операцию.";
        case EBADF:
        case EFAULT:
            return "Внутренняя ошибка при обращении к файлу.";
        case ESTALE:
            return "Файл на сетевом диске больше недоступен.";
        case ETIMEDOUT:
        case ECONNRESET:
        case ENOTCONN:
        case EHOSTDOWN:
        case EHOSTUNREACH:
            return "Сетевой диск не отвечает.";
        case EPIPE:
            return "Читающая программа закрыла канал.";
        default:
            // For example, 200 gives "Системная ошибка номер 200."
            return "Системная ошибка номер " + std::to_string(error) + ".";
    }
}
