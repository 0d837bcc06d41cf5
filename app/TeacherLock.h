#pragma once

namespace quillaro::TeacherLock {

// Disables the seven teacher items of the first start page.
void lock();
// Enables each teacher item by its condition: the pupil items when a pupil
// is shown, the class and Options items when a class is shown.
void unlock();

} // namespace quillaro::TeacherLock
