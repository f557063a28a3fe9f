#!/usr/bin/env node
// A simulated BACnet/IP device for the network tests, built on an independent stack
// (@bacnet-js/client). It answers Who-Is with I-Am, and ReadProperty, ReadPropertyMultiple,
// WriteProperty and SubscribeCOV (with unconfirmed notifications) on a device object and a
// configurable set of analog inputs, analog values and binary values. Start it only inside a lab network namespace: it binds a UDP port and
// broadcasts.
//
// Usage: node device.js [options]
//   --instance N            device instance (default 1234)
//   --port N                UDP port (default 47808)
//   --interface A           address to bind (default 0.0.0.0, needed to hear broadcasts)
//   --broadcast A           where broadcast I-Am goes (default 198.18.0.255)
//   --analog-inputs N       number of analog inputs (default 3)
//   --analog-values N       number of analog values (default 2)
//   --binary-values N       number of binary values (default 2)
//   --name TEXT             device object name (default "Peer Device <instance>")
//   --vendor-id N           vendor identifier (default 999)
//   --max-apdu N            largest APDU it sends or accepts, also announced in I-Am (default 1476);
//                           a longer answer is refused with Abort segmentation-not-supported
//   --iam broadcast|sender  where I-Am goes: the broadcast address (default) or the asker
//   --no-rpm                reject ReadPropertyMultiple (unrecognized-service)
//   --objects FILE          the device's texts and objects from a JSON file instead of the numbered
//                           ones above (see "Objects from a file" below)
//   --verbose               log each request on standard error
// Device management, trend log and alarms (their own block below):
//   --password TEXT         DeviceCommunicationControl and ReinitializeDevice need this password;
//                           a wrong or missing one is refused with security / password-failure.
//                           Without it both are acknowledged whatever password comes. Disable
//                           leaves only these two answered until enable, a cold or warm start or
//                           the end of its duration; disable-initiation stops COV notifications.
//   --trend-log N           adds trend-log 1 holding N records, read through ReadRange by
//                           position or by sequence number. Record k (from 1) is stamped
//                           2026-03-01 00:00:00 plus 15 minutes for each record before it, holds
//                           the real 20 + (k % 20) / 4 and has the status flag in-alarm when k is
//                           a multiple of 25, no flag otherwise; but a record whose k is a
//                           multiple of 100 holds the log status buffer-purged and no flags.
//   --alarms                AI 1 is in high-limit (in-alarm, to-offnormal unacknowledged), AI 2 in
//                           fault (acknowledged), AV 1 back to normal (to-normal unacknowledged);
//                           GetEventInformation lists them, two to a page
//   --no-event-information  reject GetEventInformation (unrecognized-service)
// Once its socket is bound it prints one line of JSON on standard output:
//   {"ready":true,"instance":1234,"address":"0.0.0.0","port":47808,"objects":8}
// It stops on SIGTERM or SIGINT.
//
// Objects from a file: {"device": {"name", "description", "location", "vendorName", "modelName"},
// "objects": [{"type": "analog-input" | "analog-value" | "binary-value", "instance", "name",
// "description", "units" (a BACnet engineering-units number), "value", "wave"}]}. Every field but
// "type" and "instance" may be left out. "wave" ({"amplitude", "periodSeconds", "phase"}) makes an
// analog input's present value swing around "value" over time, as a real sensor's would; a value
// written while it is out of service holds still. --name still wins over the file's device name.
'use strict';

const Bacnet = require('@bacnet-js/client').default;
const asn1 = require('@bacnet-js/client/dist/lib/asn1');
const apdu = require('@bacnet-js/client/dist/lib/apdu');
const npdu = require('@bacnet-js/client/dist/lib/npdu');
const services = require('@bacnet-js/client/dist/lib/services');

// Standard numbers (ASHRAE 135).
const ObjectType = { analogInput: 0, analogValue: 2, binaryValue: 5, device: 8 };
const Prop = {
    all: 8, optional: 80, required: 105,
    activeText: 4, applicationSoftwareVersion: 12, apduTimeout: 11, covIncrement: 22,
    databaseRevision: 155, description: 28, eventState: 36, firmwareRevision: 44,
    inactiveText: 46, location: 58, maxApduLengthAccepted: 62, modelName: 70,
    numberOfApduRetries: 73, objectIdentifier: 75, objectList: 76, objectName: 77,
    objectType: 79, outOfService: 81, presentValue: 85, priorityArray: 87,
    protocolObjectTypesSupported: 96, protocolServicesSupported: 97, protocolVersion: 98,
    relinquishDefault: 104, segmentationSupported: 107, statusFlags: 111, systemStatus: 112,
    units: 117, vendorIdentifier: 120, vendorName: 121, protocolRevision: 139,
    propertyList: 371,
};
const Tag = {
    null: 0, boolean: 1, unsigned: 2, signed: 3, real: 4, double: 5, octetString: 6,
    characterString: 7, bitString: 8, enumerated: 9, date: 10, time: 11, objectId: 12,
};
const ErrorClass = { object: 1, property: 2, services: 5 };
const ErrorCode = {
    invalidDataType: 9, invalidArrayIndex: 42, unknownObject: 31, unknownProperty: 32,
    valueOutOfRange: 37, writeAccessDenied: 40, propertyIsNotAnArray: 50,
};
const PduType = { complexAck: 0x30, reject: 0x60, abort: 0x70 };
const AbortReason = { segmentationNotSupported: 4 };
const RejectReason = { unrecognizedService: 9 };
const Service = { subscribeCov: 5, readProperty: 12, readPropertyMultiple: 14, writeProperty: 15 };
const ARRAY_ALL = 0xffffffff;
const NO_SEGMENTATION = 3;
const MAX_APDU_CODES = [50, 128, 206, 480, 1024, 1476];

const objectTypeNames = {
    'analog-input': ObjectType.analogInput,
    'analog-value': ObjectType.analogValue,
    'binary-value': ObjectType.binaryValue,
};

// The device texts and objects of an --objects file, checked.
function readSite(file) {
    const site = JSON.parse(require('fs').readFileSync(file, 'utf8'));
    const device = site.device || {};
    const objects = site.objects;
    if (!Array.isArray(objects)) throw new Error(`${file}: "objects" must be a list`);
    const seen = new Set();
    for (const entry of objects) {
        if (!(entry.type in objectTypeNames)) throw new Error(`${file}: unknown type ${entry.type}`);
        if (!Number.isInteger(entry.instance) || entry.instance < 0 || entry.instance > 4194302) {
            throw new Error(`${file}: bad instance ${entry.instance}`);
        }
        const key = `${entry.type}:${entry.instance}`;
        if (seen.has(key)) throw new Error(`${file}: ${key} twice`);
        seen.add(key);
    }
    return { device, objects };
}

function parseArguments(argv) {
    const options = {
        instance: 1234, port: 47808, interface: '0.0.0.0', broadcast: '198.18.0.255',
        analogInputs: 3, analogValues: 2, binaryValues: 2, name: null, vendorId: 999,
        maxApdu: 1476, iam: 'broadcast', rpm: true, verbose: false, objects: null,
    };
    const numeric = {
        '--instance': 'instance', '--port': 'port', '--analog-inputs': 'analogInputs',
        '--analog-values': 'analogValues', '--binary-values': 'binaryValues',
        '--vendor-id': 'vendorId', '--max-apdu': 'maxApdu',
    };
    const textual = {
        '--interface': 'interface', '--broadcast': 'broadcast', '--name': 'name', '--iam': 'iam',
        '--objects': 'objects',
    };
    for (let i = 0; i < argv.length; i++) {
        const flag = argv[i];
        if (flag === '--no-rpm') {
            options.rpm = false;
        } else if (flag === '--verbose') {
            options.verbose = true;
        } else if (flag in numeric || flag in textual) {
            const value = argv[++i];
            if (value === undefined) throw new Error(`${flag} needs a value`);
            if (flag in numeric) {
                const number = Number(value);
                if (!Number.isInteger(number) || number < 0) {
                    throw new Error(`${flag} needs a whole number, not ${value}`);
                }
                options[numeric[flag]] = number;
            } else {
                options[textual[flag]] = value;
            }
        } else {
            throw new Error(`unknown option ${flag}`);
        }
    }
    if (options.instance > 4194302) throw new Error('--instance must be below 4194303');
    if (options.port < 1 || options.port > 65535) throw new Error('--port must be 1 to 65535');
    if (options.maxApdu < 50) throw new Error('--max-apdu must be at least 50');
    if (!['broadcast', 'sender'].includes(options.iam)) throw new Error('--iam is broadcast or sender');
    options.site = options.objects ? readSite(options.objects) : null;
    const siteDevice = options.site ? options.site.device : {};
    options.name = options.name || siteDevice.name || `Peer Device ${options.instance}`;
    return options;
}

const value = (type, v) => ({ type, value: v });
const statusFlags = (inAlarm, fault, overridden, outOfService) => value(Tag.bitString, {
    bitsUsed: 4,
    value: [(inAlarm ? 1 : 0) | (fault ? 2 : 0) | (overridden ? 4 : 0) | (outOfService ? 8 : 0)],
});

// The objects of the device. Each property is a function giving its list of values, so that
// present values and status flags follow writes.
function buildObjects(options) {
    const objects = new Map();
    const key = (type, instance) => `${type}:${instance}`;
    const add = (type, instance, properties) => {
        objects.set(key(type, instance), { type, instance, properties });
        return objects.get(key(type, instance));
    };

    const unitsCycle = [
        { units: 62, base: 21.5, label: 'Zone Temperature' },   // degrees-celsius
        { units: 98, base: 45.0, label: 'Relative Humidity' },  // percent
        { units: 53, base: 101.25, label: 'Duct Pressure' },    // pascals
    ];
    const startedAt = Date.now();
    // A sensor's swing: one slow wave with a faster ripple on it, to two decimals.
    const waveValue = (base, wave) => {
        const seconds = (Date.now() - startedAt) / 1000;
        const period = wave.periodSeconds || 60;
        const amplitude = wave.amplitude || 0;
        const phase = wave.phase || 0;
        const swing = Math.sin((2 * Math.PI * seconds) / period + phase) +
            0.15 * Math.sin((2 * Math.PI * seconds) / (period * 0.31) + 1.3 + phase);
        return Math.round((base + amplitude * swing) * 100) / 100;
    };

    const addAnalogInput = (i, { name, description, units, base, wave }) => {
        const state = { presentValue: base, outOfService: false, written: false };
        const present = () =>
            (wave && !state.written ? waveValue(base, wave) : state.presentValue);
        add(ObjectType.analogInput, i, {
            [Prop.objectName]: () => [value(Tag.characterString, name)],
            [Prop.presentValue]: () => [value(Tag.real, present())],
            [Prop.description]: () => [value(Tag.characterString, description)],
            [Prop.statusFlags]: () => [statusFlags(false, false, false, state.outOfService)],
            [Prop.eventState]: () => [value(Tag.enumerated, 0)],
            [Prop.outOfService]: () => [value(Tag.boolean, state.outOfService)],
            [Prop.units]: () => [value(Tag.enumerated, units)],
            [Prop.covIncrement]: () => [value(Tag.real, 0.5)],
        }).state = state;
    };

    const commandable = (relinquishDefault, tag) => {
        const state = { priority: new Array(16).fill(null), relinquishDefault, outOfService: false };
        state.presentValue = () => {
            const active = state.priority.find((entry) => entry !== null);
            return active === undefined ? state.relinquishDefault : active;
        };
        state.priorityArray = () => state.priority.map((entry) =>
            entry === null ? value(Tag.null, null) : value(tag, entry));
        return state;
    };

    const addAnalogValue = (i, { name, description, units, base }) => {
        const state = commandable(base, Tag.real);
        state.tag = Tag.real;
        add(ObjectType.analogValue, i, {
            [Prop.objectName]: () => [value(Tag.characterString, name)],
            [Prop.presentValue]: () => [value(Tag.real, state.presentValue())],
            [Prop.description]: () => [value(Tag.characterString, description)],
            [Prop.statusFlags]: () => [statusFlags(false, false, false, state.outOfService)],
            [Prop.eventState]: () => [value(Tag.enumerated, 0)],
            [Prop.outOfService]: () => [value(Tag.boolean, state.outOfService)],
            [Prop.units]: () => [value(Tag.enumerated, units)],
            [Prop.priorityArray]: state.priorityArray,
            [Prop.relinquishDefault]: () => [value(Tag.real, state.relinquishDefault)],
        }).state = state;
    };

    const addBinaryValue = (i, { name, description, base }) => {
        const state = commandable(base, Tag.enumerated);
        state.tag = Tag.enumerated;
        add(ObjectType.binaryValue, i, {
            [Prop.objectName]: () => [value(Tag.characterString, name)],
            [Prop.presentValue]: () => [value(Tag.enumerated, state.presentValue())],
            [Prop.description]: () => [value(Tag.characterString, description)],
            [Prop.statusFlags]: () => [statusFlags(false, false, false, state.outOfService)],
            [Prop.eventState]: () => [value(Tag.enumerated, 0)],
            [Prop.outOfService]: () => [value(Tag.boolean, state.outOfService)],
            [Prop.activeText]: () => [value(Tag.characterString, 'On')],
            [Prop.inactiveText]: () => [value(Tag.characterString, 'Off')],
            [Prop.priorityArray]: state.priorityArray,
            [Prop.relinquishDefault]: () => [value(Tag.enumerated, state.relinquishDefault)],
        }).state = state;
    };

    if (options.site) {
        const adders = {
            [ObjectType.analogInput]: addAnalogInput,
            [ObjectType.analogValue]: addAnalogValue,
            [ObjectType.binaryValue]: addBinaryValue,
        };
        for (const entry of options.site.objects) {
            const type = objectTypeNames[entry.type];
            adders[type](entry.instance, {
                name: entry.name || `${entry.type} ${entry.instance}`,
                description: entry.description || '',
                units: entry.units === undefined ? 95 : entry.units,  // no-units
                base: entry.value === undefined ? 0 : entry.value,
                wave: entry.wave,
            });
        }
    } else {
        for (let i = 1; i <= options.analogInputs; i++) {
            const kind = unitsCycle[(i - 1) % unitsCycle.length];
            addAnalogInput(i, {
                name: `AI ${i} ${kind.label}`, description: `Analog input ${i}`,
                units: kind.units, base: kind.base + (i - 1),
            });
        }
        for (let i = 1; i <= options.analogValues; i++) {
            addAnalogValue(i, {
                name: `AV ${i} Setpoint`, description: `Analog value ${i}`, units: 98,
                base: 50 + 10 * (i - 1),
            });
        }
        for (let i = 1; i <= options.binaryValues; i++) {
            addBinaryValue(i, { name: `BV ${i} Enable`, description: `Binary value ${i}`, base: i % 2 });
        }
    }

    const siteDevice = options.site ? options.site.device : {};
    const objectList = () => [
        value(Tag.objectId, { type: ObjectType.device, instance: options.instance }),
        ...[...objects.values()]
            .filter((object) => object.type !== ObjectType.device)
            .map((object) => value(Tag.objectId, { type: object.type, instance: object.instance })),
    ];
    const device = add(ObjectType.device, options.instance, {
        [Prop.objectName]: () => [value(Tag.characterString, options.name)],
        [Prop.description]: () => [value(Tag.characterString, siteDevice.description || 'Simulated device for tests')],
        [Prop.location]: () => [value(Tag.characterString, siteDevice.location || 'Test lab')],
        [Prop.systemStatus]: () => [value(Tag.enumerated, 0)],
        [Prop.vendorName]: () => [value(Tag.characterString, siteDevice.vendorName || 'Delver Test Peer')],
        [Prop.vendorIdentifier]: () => [value(Tag.unsigned, options.vendorId)],
        [Prop.modelName]: () => [value(Tag.characterString, siteDevice.modelName || 'device.js')],
        [Prop.firmwareRevision]: () => [value(Tag.characterString, '1.0')],
        [Prop.applicationSoftwareVersion]: () => [value(Tag.characterString, '1.0')],
        [Prop.protocolVersion]: () => [value(Tag.unsigned, 1)],
        [Prop.protocolRevision]: () => [value(Tag.unsigned, 14)],
        [Prop.protocolServicesSupported]: () => [value(Tag.bitString, {
            // readProperty (12), readPropertyMultiple (14), writeProperty (15), i-Am (26),
            // who-Is (34); bit n is bit n % 8 of byte n / 8
            bitsUsed: 41, value: [0, 0xd0, 0, 0x04, 0x04, 0],
        })],
        [Prop.protocolObjectTypesSupported]: () => [value(Tag.bitString, {
            // analog-input (0), analog-value (2), binary-value (5), device (8)
            bitsUsed: 60, value: [0x25, 0x01, 0, 0, 0, 0, 0, 0],
        })],
        [Prop.objectList]: objectList,
        [Prop.maxApduLengthAccepted]: () => [value(Tag.unsigned, options.maxApdu)],
        [Prop.segmentationSupported]: () => [value(Tag.enumerated, NO_SEGMENTATION)],
        [Prop.apduTimeout]: () => [value(Tag.unsigned, 3000)],
        [Prop.numberOfApduRetries]: () => [value(Tag.unsigned, 3)],
        [Prop.databaseRevision]: () => [value(Tag.unsigned, 1)],
    });
    device.isArray = { [Prop.objectList]: true };

    // Properties every object has, derived from the rest.
    for (const object of objects.values()) {
        const own = Object.keys(object.properties).map(Number);
        object.properties[Prop.objectIdentifier] = () =>
            [value(Tag.objectId, { type: object.type, instance: object.instance })];
        object.properties[Prop.objectType] = () => [value(Tag.enumerated, object.type)];
        object.properties[Prop.propertyList] = () => own.map((id) => value(Tag.enumerated, id));
        object.isArray = Object.assign({ [Prop.priorityArray]: true, [Prop.propertyList]: true },
            object.isArray || {});
    }
    return { objects, find: (type, instance) => objects.get(key(type, instance)) };
}

class Refusal {
    constructor(errorClass, errorCode) {
        this.errorClass = errorClass;
        this.errorCode = errorCode;
    }
}

// The values of one property reference, or a Refusal.
function readValues(model, objectId, property) {
    const object = model.find(objectId.type, objectId.instance);
    if (!object) return new Refusal(ErrorClass.object, ErrorCode.unknownObject);
    const read = object.properties[property.id];
    if (!read) return new Refusal(ErrorClass.property, ErrorCode.unknownProperty);
    const values = read();
    if (values instanceof Refusal) return values;
    if (property.index === undefined || property.index === ARRAY_ALL) return values;
    if (!object.isArray[property.id]) {
        return new Refusal(ErrorClass.property, ErrorCode.propertyIsNotAnArray);
    }
    if (property.index === 0) return [value(Tag.unsigned, values.length)];
    if (property.index > values.length) {
        return new Refusal(ErrorClass.property, ErrorCode.invalidArrayIndex);
    }
    return [values[property.index - 1]];
}

// Applies a WriteProperty; gives a Refusal or nothing.
function writeValues(model, objectId, property, values, priority) {
    const object = model.find(objectId.type, objectId.instance);
    if (!object) return new Refusal(ErrorClass.object, ErrorCode.unknownObject);
    if (!object.properties[property.id]) {
        return new Refusal(ErrorClass.property, ErrorCode.unknownProperty);
    }
    const state = object.state;
    const first = values[0];
    if (!state || values.length !== 1) {
        return new Refusal(ErrorClass.property, ErrorCode.writeAccessDenied);
    }
    if (property.id === Prop.outOfService) {
        if (first.type !== Tag.boolean) return new Refusal(ErrorClass.property, ErrorCode.invalidDataType);
        state.outOfService = !!first.value;
        return null;
    }
    if (property.id !== Prop.presentValue) {
        return new Refusal(ErrorClass.property, ErrorCode.writeAccessDenied);
    }
    if (object.type === ObjectType.analogInput) {
        if (!state.outOfService) return new Refusal(ErrorClass.property, ErrorCode.writeAccessDenied);
        if (first.type !== Tag.real) return new Refusal(ErrorClass.property, ErrorCode.invalidDataType);
        state.presentValue = first.value;
        state.written = true;
        return null;
    }
    const slot = (priority >= 1 && priority <= 16 ? priority : 16) - 1;
    if (first.type === Tag.null) {
        state.priority[slot] = null;
        return null;
    }
    if (first.type !== state.tag) return new Refusal(ErrorClass.property, ErrorCode.invalidDataType);
    if (state.tag === Tag.enumerated && first.value > 1) {
        return new Refusal(ErrorClass.property, ErrorCode.valueOutOfRange);
    }
    state.priority[slot] = first.value;
    return null;
}

// --- Device management, trend log and alarms: their options, taken out of the argument list
// before the others are parsed, and the services they turn on. ---
const ControlProp = {
    bufferSize: 126, logBuffer: 131, logEnable: 133, stopWhenFull: 144, recordCount: 141,
    totalRecordCount: 145,
};
const ControlService = {
    getEventInformation: 29, deviceCommunicationControl: 17, reinitializeDevice: 20, readRange: 26,
};
// Their bits in protocol-services-supported, which numbers services otherwise.
const ServiceBit = {
    getEventInformation: 39, deviceCommunicationControl: 17, reinitializeDevice: 20, readRange: 35,
};
const ControlError = {
    securityClass: 4, passwordFailure: 26, readAccessDenied: 27,
    optionalFunctionalityNotSupported: 45,
};
const CommunicationMode = { enable: 0, disable: 1, disableInitiation: 2 };
const trendLogType = 20;
const RejectUndefinedEnumeration = 8;

function takeControlOptions(argv) {
    const control = { password: null, trendLog: 0, alarms: false, eventInformation: true };
    const rest = [];
    for (let i = 0; i < argv.length; i++) {
        const flag = argv[i];
        if (flag === '--password') {
            if (argv[i + 1] === undefined) throw new Error('--password needs a value');
            control.password = argv[++i];
        } else if (flag === '--trend-log') {
            const count = Number(argv[++i]);
            if (!Number.isInteger(count) || count < 0 || count > 100000) {
                throw new Error('--trend-log needs a whole number up to 100000');
            }
            control.trendLog = count;
        } else if (flag === '--alarms') {
            control.alarms = true;
        } else if (flag === '--no-event-information') {
            control.eventInformation = false;
        } else {
            rest.push(flag);
        }
    }
    return { rest, control };
}

// Adds services (by number) and object types to what the device object announces.
function announce(model, instance, services, objectTypes) {
    const device = model.find(ObjectType.device, instance);
    const widen = (id, numbers) => {
        const base = device.properties[id];
        device.properties[id] = () => base().map((entry) => {
            const bytes = [...entry.value.value];
            let bitsUsed = entry.value.bitsUsed;
            for (const n of numbers) {
                while (bytes.length <= (n >> 3)) bytes.push(0);
                bytes[n >> 3] |= 1 << (n & 7);
                bitsUsed = Math.max(bitsUsed, n + 1);
            }
            return value(Tag.bitString, { bitsUsed, value: bytes });
        });
    };
    widen(Prop.protocolServicesSupported, services);
    widen(Prop.protocolObjectTypesSupported, objectTypes);
}

// DeviceCommunicationControl and ReinitializeDevice, always answered. While communication is
// disabled every other request goes unanswered, which this gate on the client's events does
// without the other handlers knowing.
function addDeviceControl(client, options, model, log, sendReject) {
    let mode = CommunicationMode.enable;
    let reEnable = null;
    const setMode = (next, minutes) => {
        clearTimeout(reEnable);
        reEnable = null;
        mode = next;
        if (next !== CommunicationMode.enable && minutes > 0) {
            reEnable = setTimeout(() => {
                log('communication enabled again after', minutes, 'minutes');
                mode = CommunicationMode.enable;
            }, minutes * 60000);
            reEnable.unref();
        }
    };
    const alwaysAnswered = ['deviceCommunicationControl', 'reinitializeDevice'];
    const emit = client.emit.bind(client);
    client.emit = (name, ...rest) => {
        const request = rest[0];
        if (mode === CommunicationMode.disable && request && request.header &&
            !alwaysAnswered.includes(name)) {
            log('communication disabled, ignored', name);
            return false;
        }
        return emit(name, ...rest);
    };
    const notify = client.unconfirmedCOVNotification.bind(client);
    client.unconfirmedCOVNotification = (...rest) => {
        if (mode !== CommunicationMode.enable) {
            log('initiation disabled, no notification');
            return;
        }
        notify(...rest);
    };

    // A device without a password takes whatever comes.
    const refused = (request, service) => {
        if (options.password === null || request.payload.password === options.password) {
            return false;
        }
        log('password refused');
        client.errorResponse(request.header.sender, service, request.invokeId,
            ControlError.securityClass, ControlError.passwordFailure);
        return true;
    };
    const reject = (request, reason) => sendReject(request.header.sender, request.invokeId, reason);

    client.on('deviceCommunicationControl', (request) => {
        const { timeDuration, enableDisable } = request.payload;
        log('device-communication-control', enableDisable, timeDuration);
        if (!Object.values(CommunicationMode).includes(enableDisable)) {
            reject(request, RejectUndefinedEnumeration);
            return;
        }
        if (refused(request, ControlService.deviceCommunicationControl)) return;
        setMode(enableDisable, timeDuration || 0);
        client.simpleAckResponse(request.header.sender, ControlService.deviceCommunicationControl,
            request.invokeId);
    });
    client.on('reinitializeDevice', (request) => {
        const { state } = request.payload;
        log('reinitialize-device', state);
        if (!(state >= 0 && state <= 7)) {
            reject(request, RejectUndefinedEnumeration);
            return;
        }
        if (refused(request, ControlService.reinitializeDevice)) return;
        client.simpleAckResponse(request.header.sender, ControlService.reinitializeDevice,
            request.invokeId);
        // A cold or warm start comes back with communication enabled.
        if (state <= 1) setMode(CommunicationMode.enable, 0);
    });
    announce(model, options.instance,
        [ServiceBit.deviceCommunicationControl, ServiceBit.reinitializeDevice], []);
}

// One trend log of `options.trendLog` records, made by rule; ReadRange by position or by
// sequence number (the sequence number of record k is k), as many records as fit the reply.
function addTrendLog(client, options, model, log, sendComplexAck, replyLimit) {
    if (options.trendLog === 0) return;
    const count = options.trendLog;
    const start = Date.UTC(2026, 2, 1, 0, 0, 0);
    const record = (k) => {
        const at = new Date(start + (k - 1) * 15 * 60000);
        const weekday = at.getUTCDay() === 0 ? 7 : at.getUTCDay();
        const stamp = [
            0x0e,                                   // [0] timestamp
            0xa4, at.getUTCFullYear() - 1900, at.getUTCMonth() + 1, at.getUTCDate(), weekday,
            0xb4, at.getUTCHours(), at.getUTCMinutes(), at.getUTCSeconds(), 0,
            0x0f,
        ];
        if (k % 100 === 0) {
            // [1] log-datum, [0] log-status: log-disabled, buffer-purged, log-interrupted
            return Buffer.from([...stamp, 0x1e, 0x0a, 0x05, 0x40, 0x1f]);
        }
        const real = Buffer.alloc(4);
        real.writeFloatBE(20 + (k % 20) / 4);
        return Buffer.from([
            ...stamp,
            0x1e, 0x2c, ...real, 0x1f,              // [1] log-datum, [2] real-value
            0x2a, 0x04, k % 25 === 0 ? 0x80 : 0x00, // [2] status-flags: in-alarm first
        ]);
    };

    const trendLog = { type: trendLogType, instance: 1, state: null };
    trendLog.properties = {
        [Prop.objectName]: () => [value(Tag.characterString, 'TL 1 Zone Temperature Log')],
        [Prop.description]: () => [value(Tag.characterString, 'Trend of AI 1')],
        [Prop.statusFlags]: () => [statusFlags(false, false, false, false)],
        [Prop.eventState]: () => [value(Tag.enumerated, 0)],
        [ControlProp.logEnable]: () => [value(Tag.boolean, true)],
        [ControlProp.stopWhenFull]: () => [value(Tag.boolean, false)],
        [ControlProp.bufferSize]: () => [value(Tag.unsigned, count)],
        [ControlProp.recordCount]: () => [value(Tag.unsigned, count)],
        [ControlProp.totalRecordCount]: () => [value(Tag.unsigned, count)],
        // Only ReadRange reads the buffer.
        [ControlProp.logBuffer]: () =>
            new Refusal(ErrorClass.property, ControlError.readAccessDenied),
    };
    const own = Object.keys(trendLog.properties).map(Number);
    trendLog.properties[Prop.objectIdentifier] = () =>
        [value(Tag.objectId, { type: trendLogType, instance: 1 })];
    trendLog.properties[Prop.objectType] = () => [value(Tag.enumerated, trendLogType)];
    trendLog.properties[Prop.propertyList] = () => own.map((id) => value(Tag.enumerated, id));
    trendLog.isArray = { [Prop.propertyList]: true };
    model.objects.set(`${trendLogType}:1`, trendLog);
    announce(model, options.instance, [ServiceBit.readRange], [trendLogType]);

    client.on('readRange', (request) => {
        const { objectId, property, requestType, position, count: asked } = request.payload;
        log('read-range', objectId.type, objectId.instance, property.id, requestType, position, asked);
        const refuse = (errorClass, errorCode) => client.errorResponse(request.header.sender,
            ControlService.readRange, request.invokeId, errorClass, errorCode);
        const object = model.find(objectId.type, objectId.instance);
        if (!object) return refuse(ErrorClass.object, ErrorCode.unknownObject);
        if (object !== trendLog || property.id !== ControlProp.logBuffer) {
            return refuse(ErrorClass.property, ErrorCode.unknownProperty);
        }
        if (property.index !== ARRAY_ALL) {
            return refuse(ErrorClass.property, ErrorCode.propertyIsNotAnArray);
        }
        // The records first..last (from 1), the whole buffer when no range is given.
        let first = 1;
        let last = count;
        if (requestType === 0 || requestType === 1) {
            if (position < 1 || position > count || asked === 0) {
                first = 1;
                last = 0;
            } else if (asked > 0) {
                first = position;
                last = Math.min(count, position + asked - 1);
            } else {
                first = Math.max(1, position + asked + 1);
                last = position;
            }
        } else if (requestType !== undefined) {
            return refuse(ErrorClass.services, ControlError.optionalFunctionalityNotSupported);
        }
        // What does not fit is left out at the far end from the reference, and said so.
        const room = replyLimit(request) - 40;
        const records = [];
        let size = 0;
        const backwards = requestType !== undefined && asked < 0;
        for (let i = 0; i <= last - first; i++) {
            const k = backwards ? last - i : first + i;
            const bytes = record(k);
            if (size + bytes.length > room) break;
            size += bytes.length;
            records.push({ k, bytes });
        }
        const more = records.length < last - first + 1;
        if (backwards) records.reverse();
        const flags = records.length === 0 ? 0
            : (records[0].k === 1 ? 1 : 0) | (records[records.length - 1].k === count ? 2 : 0) |
              (more ? 4 : 0);
        sendComplexAck(request, ControlService.readRange, (buffer) =>
            services.ReadRange.encodeAcknowledge(buffer, objectId, ControlProp.logBuffer,
                ARRAY_ALL, { bitsUsed: 3, value: [flags] }, records.length,
                Buffer.concat(records.map((entry) => entry.bytes)), requestType,
                records.length ? records[0].k : 0));
    });
}

// Three objects in alarm or fault or back to normal, with their status flags; GetEventInformation
// lists them two to a page, or is rejected.
function addAlarms(client, options, model, log, sendComplexAck, sendReject) {
    const local = (day, hours, minutes) => new Date(2026, 2, day, hours, minutes, 0, 0);
    const unset = { type: 1, value: 0 };  // sequence number 0: no transition yet
    const events = !options.alarms ? [] : [
        {
            objectId: { type: ObjectType.analogInput, instance: 1 }, eventState: 3, inAlarm: true,
            acknowledgedTransitions: { bitsUsed: 3, value: [0x06] },
            eventTimeStamps: [{ type: 2, value: local(2, 8, 15) }, unset, unset],
        },
        {
            objectId: { type: ObjectType.analogInput, instance: 2 }, eventState: 1, fault: true,
            acknowledgedTransitions: { bitsUsed: 3, value: [0x07] },
            eventTimeStamps: [{ type: 1, value: 17 }, { type: 2, value: local(2, 9, 30) }, unset],
        },
        {
            objectId: { type: ObjectType.analogValue, instance: 1 }, eventState: 0,
            acknowledgedTransitions: { bitsUsed: 3, value: [0x03] },
            eventTimeStamps: [{ type: 2, value: local(1, 23, 0) }, unset,
                { type: 0, value: local(2, 7, 45) }],
        },
    ].filter((event) => model.find(event.objectId.type, event.objectId.instance));
    for (const event of events) {
        const object = model.find(event.objectId.type, event.objectId.instance);
        object.properties[Prop.statusFlags] = () => [statusFlags(!!event.inAlarm, !!event.fault,
            false, object.state ? object.state.outOfService : false)];
        object.properties[Prop.eventState] = () => [value(Tag.enumerated, event.eventState)];
        Object.assign(event, {
            notifyType: 0, eventEnable: { bitsUsed: 3, value: [0x07] }, eventPriorities: [3, 3, 3],
        });
    }
    if (!options.alarms && options.eventInformation) return;

    const pageSize = 2;
    client.on('getEventInformation', (request) => {
        const after = request.payload.lastReceivedObjectId;
        log('get-event-information', after ? `${after.type}:${after.instance}` : 'first page');
        if (!options.eventInformation) {
            sendReject(request.header.sender, request.invokeId, RejectReason.unrecognizedService);
            return;
        }
        const from = after ? events.findIndex((event) => event.objectId.type === after.type &&
            event.objectId.instance === after.instance) + 1 : 0;
        const page = events.slice(from, from + pageSize);
        sendComplexAck(request, ControlService.getEventInformation, (buffer) =>
            services.GetEventInformation.encodeAcknowledge(buffer, page,
                from + pageSize < events.length));
    });
    if (options.eventInformation) {
        announce(model, options.instance, [ServiceBit.getEventInformation], []);
    }
}
// --- end of device management, trend log and alarms ---

function main() {
    let options;
    try {
        const { rest, control } = takeControlOptions(process.argv.slice(2));
        options = Object.assign(parseArguments(rest), control);
    } catch (error) {
        process.stderr.write(`device.js: ${error.message}\n`);
        process.exit(2);
    }
    const log = (...parts) => {
        if (options.verbose) process.stderr.write(`device.js[${options.instance}]: ${parts.join(' ')}\n`);
    };
    const model = buildObjects(options);
    const client = new Bacnet({
        port: options.port,
        interface: options.interface,
        broadcastAddress: options.broadcast,
    });

    const newBuffer = (receiver) => ({
        buffer: Buffer.alloc(65536),
        offset: receiver && receiver.forwardedFrom ? 10 : 4,
    });
    // A reply's APDU may not exceed what the asker accepts nor what this device sends.
    const replyLimit = (request) =>
        Math.min(options.maxApdu, MAX_APDU_CODES[request.maxApdu] || MAX_APDU_CODES[0]);
    const sendReply = (receiver, buffer) => client.sendBvlc(receiver, buffer);

    const sendAbort = (receiver, invokeId, reason) => {
        const buffer = newBuffer(receiver);
        npdu.encode(buffer, 0, receiver);
        apdu.encodeAbort(buffer, PduType.abort | 1, invokeId, reason);
        sendReply(receiver, buffer);
    };
    const sendReject = (receiver, invokeId, reason) => {
        const buffer = newBuffer(receiver);
        npdu.encode(buffer, 0, receiver);
        apdu.encodeAbort(buffer, PduType.reject, invokeId, reason);
        sendReply(receiver, buffer);
    };
    const sendComplexAck = (request, service, encodeBody) => {
        const receiver = request.header.sender;
        const buffer = newBuffer(receiver);
        npdu.encode(buffer, 0, receiver);
        const apduStart = buffer.offset;
        apdu.encodeComplexAck(buffer, PduType.complexAck, service, request.invokeId);
        encodeBody(buffer);
        if (buffer.offset - apduStart > replyLimit(request)) {
            log('answer too long, abort');
            sendAbort(receiver, request.invokeId, AbortReason.segmentationNotSupported);
            return;
        }
        sendReply(receiver, buffer);
    };

    const sendIAm = (asker) => {
        const receiver = options.iam === 'sender' ? asker : undefined;
        const buffer = newBuffer(receiver);
        npdu.encode(buffer, 0, receiver);
        apdu.encodeUnconfirmedServiceRequest(buffer, 0x10, 0);
        services.IAm.encode(buffer, options.instance, options.maxApdu, NO_SEGMENTATION, options.vendorId);
        sendReply(receiver, buffer);
    };

    client.on('whoIs', (request) => {
        const limits = request.payload || {};
        log('who-is from', request.header.sender.address, JSON.stringify(limits));
        if (limits.lowLimit !== undefined && limits.highLimit !== undefined &&
            (options.instance < limits.lowLimit || options.instance > limits.highLimit)) {
            return;
        }
        sendIAm({ address: request.header.sender.address, forwardedFrom: null });
    });

    client.on('readProperty', (request) => {
        const { objectId, property } = request.payload;
        log('read-property', objectId.type, objectId.instance, property.id, property.index);
        const values = readValues(model, objectId, property);
        if (values instanceof Refusal) {
            client.errorResponse(request.header.sender, Service.readProperty, request.invokeId,
                values.errorClass, values.errorCode);
            return;
        }
        sendComplexAck(request, Service.readProperty, (buffer) =>
            services.ReadProperty.encodeAcknowledge(buffer, objectId, property.id, property.index, values));
    });

    client.on('readPropertyMultiple', (request) => {
        if (!options.rpm) {
            sendReject(request.header.sender, request.invokeId, RejectReason.unrecognizedService);
            return;
        }
        const results = request.payload.properties.map((access) => {
            const object = model.find(access.objectId.type, access.objectId.instance);
            let references = access.properties;
            const special = references.length === 1 &&
                [Prop.all, Prop.required, Prop.optional].includes(references[0].id);
            if (special && object) {
                references = Object.keys(object.properties).map((id) => ({ id: Number(id), index: ARRAY_ALL }));
            }
            return {
                objectId: access.objectId,
                values: references.map((property) => {
                    const values = readValues(model, access.objectId, property);
                    return {
                        property: { id: property.id, index: property.index },
                        value: values instanceof Refusal
                            ? [{ value: { type: 'BacnetError', errorClass: values.errorClass, errorCode: values.errorCode } }]
                            : values,
                    };
                }),
            };
        });
        log('read-property-multiple', results.length, 'objects');
        sendComplexAck(request, Service.readPropertyMultiple, (buffer) =>
            services.ReadPropertyMultiple.encodeAcknowledge(buffer, results));
    });

    // --- Change-of-value subscriptions: SubscribeCOV is accepted for any object that has a
    // present value; each subscriber gets an unconfirmed notification of the present value and
    // status flags at once and after every accepted write to the object. ---
    const subscriptions = new Map();
    const subscriptionKey = (sender, processId, objectId) =>
        `${sender.address}|${processId}|${objectId.type}:${objectId.instance}`;
    const notifySubscribers = (objectId) => {
        const object = model.find(objectId.type, objectId.instance);
        if (!object) return;
        for (const subscription of subscriptions.values()) {
            if (subscription.objectId.type !== objectId.type ||
                subscription.objectId.instance !== objectId.instance) continue;
            // No index: this stack writes an index only when given the "all" marker.
            const values = [Prop.presentValue, Prop.statusFlags].map((id) =>
                ({ property: { id }, value: object.properties[id]() }));
            log('cov-notification', objectId.type, objectId.instance, 'to', subscription.receiver.address);
            client.unconfirmedCOVNotification(subscription.receiver, subscription.processId,
                options.instance, objectId, subscription.lifetime, values);
        }
    };
    client.on('subscribeCov', (request) => {
        const { subscriberProcessId, monitoredObjectId, cancellationRequest, lifetime } = request.payload;
        log('subscribe-cov', monitoredObjectId.type, monitoredObjectId.instance, subscriberProcessId,
            cancellationRequest ? 'cancel' : `lifetime ${lifetime}`);
        const object = model.find(monitoredObjectId.type, monitoredObjectId.instance);
        if (!object || !object.properties[Prop.presentValue]) {
            client.errorResponse(request.header.sender, Service.subscribeCov, request.invokeId,
                ErrorClass.object, ErrorCode.unknownObject);
            return;
        }
        const key = subscriptionKey(request.header.sender, subscriberProcessId, monitoredObjectId);
        if (cancellationRequest) {
            subscriptions.delete(key);
        } else {
            subscriptions.set(key, {
                receiver: { address: request.header.sender.address, forwardedFrom: null },
                processId: subscriberProcessId,
                objectId: monitoredObjectId,
                lifetime,
            });
        }
        client.simpleAckResponse(request.header.sender, Service.subscribeCov, request.invokeId);
        if (!cancellationRequest) notifySubscribers(monitoredObjectId);
    });
    // --- end of change-of-value subscriptions ---

    client.on('writeProperty', (request) => {
        const { objectId, value: write } = request.payload;
        log('write-property', objectId.type, objectId.instance, write.property.id, JSON.stringify(write.value));
        const refusal = writeValues(model, objectId, write.property, write.value, write.priority);
        if (refusal) {
            client.errorResponse(request.header.sender, Service.writeProperty, request.invokeId,
                refusal.errorClass, refusal.errorCode);
            return;
        }
        client.simpleAckResponse(request.header.sender, Service.writeProperty, request.invokeId);
        notifySubscribers(objectId);
    });

    addDeviceControl(client, options, model, log, sendReject);
    addTrendLog(client, options, model, log, sendComplexAck, replyLimit);
    addAlarms(client, options, model, log, sendComplexAck, sendReject);

    client.on('error', (error) => {
        process.stderr.write(`device.js: ${error.message}\n`);
        process.exit(1);
    });
    client.on('listening', () => {
        process.stdout.write(JSON.stringify({
            ready: true, instance: options.instance, address: options.interface,
            port: options.port, objects: model.objects.size,
        }) + '\n');
    });

    const stop = () => {
        client.close();
        process.exit(0);
    };
    process.on('SIGTERM', stop);
    process.on('SIGINT', stop);
}

main();
