// SPDX-License-Identifier: MIT
// The tests' settings (KRASKA_* variables) handed from node's environment to the program's,
// which emscripten otherwise fills with defaults of its own. Plain ES5: emscripten's minifier
// of this emscripten's version mangles destructuring.
Module['preRun'] = [].concat(Module['preRun'] || [], function() {
    for (var name in process.env) {
        if (name.indexOf('KRASKA_') === 0) ENV[name] = process.env[name];
    }
});
