// SPDX-License-Identifier: MIT
// Starts the program in the page: the wasm fetched with its progress shown, the program's
// screen on the page's canvas, and the service worker that keeps the page for offline use. A
// start that fails says why on the page, in place of the loading indicator.
"use strict";
(function () {
  // The size of kraska.wasm as built: a compressed response's length is not the wasm's.
  const wasmBytes = @KRASKA_WASM_BYTES@;
  // The program's files by their contents: this page runs only the program built with it.
  const programScript = "kraska.js?@KRASKA_JS_HASH@";
  const programWasm = "kraska.wasm?@KRASKA_WASM_HASH@";
  const canvas = document.getElementById("screen");
  const loading = document.getElementById("loading");
  const progress = document.getElementById("progress");
  const status = document.getElementById("status");

  function showStatus(text) {
    status.textContent = text;
  }
  // The first failure's words stay; what the browser said of it goes to its console.
  let failed = false;
  function fail(text, detail) {
    if (detail !== undefined) console.error(detail);
    if (failed) return;
    failed = true;
    progress.hidden = true;
    loading.hidden = false;
    loading.setAttribute("role", "alert");
    showStatus(text + (detail !== undefined ? " Подробности — в консоли браузера." : ""));
  }
  const failedToStart = "Программа не смогла запуститься в этом браузере.";

  // Until the program has drawn its first frames, an error that nothing caught is its start
  // failing (WebGL missing, say); the window would stay blank.
  let starting = true;
  const uncaught = (event) => {
    if (starting) fail(failedToStart, event.error || event.reason || event.message);
  };
  window.addEventListener("error", uncaught);
  window.addEventListener("unhandledrejection", uncaught);

  class DownloadError extends Error {}

  // Device pixels a window pixel takes, as Qt's platform takes it: the device pixel ratio,
  // times the scale the browser shows the page at (below one where the page is fitted to a
  // small screen), at most the device pixel ratio (pinched in, the browser enlarges the
  // window's pixels); a hair off a 64th (the scale is a float) is that 64th.
  function windowPixelRatio() {
    const ratio = window.devicePixelRatio || 1;
    const scale = window.visualViewport ? window.visualViewport.scale : 1;
    const product = Math.min(ratio * scale, ratio);
    const whole = Math.round(product * 64) / 64;
    return Math.abs(product - whole) < 1e-6 ? whole : product;
  }

  // Where whole CSS pixels are not whole device pixels (the browser's zoom at 110 or 125 %, a
  // page fitted to a tablet), the canvas goes to the next whole device pixel and takes whole
  // device pixels of its size, so that the browser shows the program's pixels as they are
  // instead of resampling them. The lengths are also ones the browser's layout keeps exactly:
  // it counts in 1/64 CSS pixel.
  const windowBox = document.getElementById("window");
  let ratioQuery = null;
  function onDevicePixels(length, ratio, up) {
    let device = up ? Math.ceil(length * ratio - 1e-3) : Math.floor(length * ratio + 1e-3);
    for (let tries = 0; tries < 64; ++tries, device += up ? 1 : -1) {
      const units = (device / ratio) * 64;
      if (Math.abs(units - Math.round(units)) < 1e-2) return Math.round(units) / 64;
    }
    return length;
  }
  let placedAt = 0;
  function keepOnDevicePixels() {
    const ratio = windowPixelRatio();
    if (ratio === placedAt) return;
    placedAt = ratio;
    canvas.style.marginLeft = canvas.style.marginTop = "";
    canvas.style.width = canvas.style.height = "";
    if (Number.isInteger(ratio)) return;
    const box = windowBox.getBoundingClientRect();
    const left = box.left + window.scrollX, top = box.top + window.scrollY;
    canvas.style.marginLeft = onDevicePixels(left, ratio, true) - left + "px";
    canvas.style.marginTop = onDevicePixels(top, ratio, true) - top + "px";
    canvas.style.width = onDevicePixels(box.width, ratio, false) + "px";
    canvas.style.height = onDevicePixels(box.height, ratio, false) + "px";
  }
  function watchRatio() {
    if (ratioQuery) ratioQuery.removeEventListener("change", onRatioChange);
    ratioQuery = window.matchMedia("(resolution: " + window.devicePixelRatio + "dppx)");
    ratioQuery.addEventListener("change", onRatioChange);
  }
  function onRatioChange() {
    keepOnDevicePixels();
    watchRatio();
  }
  keepOnDevicePixels();
  watchRatio();
  window.addEventListener("resize", () => {
    placedAt = 0;
    keepOnDevicePixels();
  });
  if (window.visualViewport) window.visualViewport.addEventListener("resize", keepOnDevicePixels);

  async function fetchWasm() {
    let response;
    try {
      response = await fetch(programWasm);
    } catch (error) {
      console.error(error);
      throw new DownloadError("Не удалось загрузить программу: нет связи с сервером. Проверьте " +
                              "подключение к сети и обновите страницу.");
    }
    if (!response.ok) {
      throw new DownloadError("Не удалось загрузить программу: сервер ответил кодом " +
                              response.status + ". Попробуйте обновить страницу позже.");
    }
    try {
      return await readWasm(response);
    } catch (error) {
      console.error(error);
      throw new DownloadError("Не удалось загрузить программу: загрузка прервалась. Проверьте " +
                              "подключение к сети и обновите страницу.");
    }
  }

  async function readWasm(response) {
    if (!response.body) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      const percent = Math.min(100, Math.floor((100 * received) / wasmBytes));
      progress.value = percent;
      showStatus("Загрузка программы: " + percent + " %");
    }
    // A body that ended early (a connection closed half-way) is not the program.
    if (received !== wasmBytes) throw new Error(`${received} of the wasm's ${wasmBytes} bytes`);
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  async function start() {
    if (typeof WebAssembly !== "object") {
      fail("Этот браузер не умеет запускать WebAssembly, и программа в нём не работает. " +
           "Откройте страницу в другом браузере.");
      return;
    }
    const compiled = fetchWasm().then((bytes) => {
      showStatus("Запуск программы…");
      return WebAssembly.compile(bytes);
    });
    const module = {
      qtContainerElements: [canvas],
      qtFontDpi: 96,
      instantiateWasm(imports, done) {
        compiled
          .then((wasm) => WebAssembly.instantiate(wasm, imports).then((i) => done(i, wasm)))
          .catch((error) => {
            if (error instanceof DownloadError) fail(error.message);
            else fail(failedToStart, error);
          });
        return {};
      },
      preRun: [
        (instance) => {
          instance.qtContainerElements = [canvas];
          instance.qtFontDpi = 96;
        },
      ],
      onRuntimeInitialized() {
        loading.hidden = true;
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (text) => fail("Программа остановилась из-за ошибки.", text),
    };
    try {
      window.kraska = await createQtAppInstance(module);
    } catch (error) {
      fail(failedToStart, error);
      return;
    }
    // The program's main has returned here; its first frames come in the next two.
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    starting = false;
    // The service worker keeps the files once the program runs: by then the browser has them
    // all, and the worker takes them from its cache rather than downloading them again.
    if (!failed && "serviceWorker" in navigator && location.protocol !== "file:") {
      navigator.serviceWorker.register("service-worker.js").catch((error) => console.warn(error));
    }
  }

  const script = document.createElement("script");
  script.src = programScript;
  script.onload = start;
  script.onerror = () => fail("Не удалось загрузить программу. Проверьте подключение к сети и " +
                              "обновите страницу.");
  document.body.appendChild(script);
})();
