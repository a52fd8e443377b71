#pragma once
// Keeps standard error quiet for a while: a library that writes lines of its
// own there (the sound library, when there is no sound device) while the
// program says in one line what went wrong.

class StderrSilenced {
public:
    StderrSilenced();   // from here, standard error goes to /dev/null...
    ~StderrSilenced();  // ...until here, where it is put back
    StderrSilenced(const StderrSilenced&) = delete;
    StderrSilenced& operator=(const StderrSilenced&) = delete;

private:
    int saved_ = -1;  // the real standard error, or -1 when it was left alone
};
